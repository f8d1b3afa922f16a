/*
 * Measures a per-key cooldown from a saved Unix time, formats what is left, and starts a video
 * while saving a new time. Nothing is held in memory, so each query reads the saved entry and the
 * clock again.
 */
#include "Client/Game/Controllers/Timer/AdTimeController.h"

#include <fmt/format.h>
#include <limits>

#include "Client/Framework/Ads/ApplovinMax.h"
#include "Client/Framework/Core/AnalyticsEx.h"
#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Game/GameConfig.h"

namespace Client::Game::Controllers::Timer {

using Client::Framework::Core::DateTimeEx;
using Client::Framework::Core::PlayerPrefsEx;

namespace {
std::int64_t NowSeconds() { return DateTimeEx::ToUnixTime(DateTimeEx::Now()); }
}  // namespace

std::int64_t AdTimeController::GetRestTime(const std::string& key, int defaultIntervalTime) {
    const std::int64_t last = PlayerPrefsEx::GetLong(key);
    const std::int64_t now = NowSeconds();
    // The saved value comes from outside: a difference beyond 64 bits
    // saturates instead of wrapping.
    constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
    std::int64_t passed = 0;
    // On overflow the sign is lost, so the order of the two times decides: a saved time far ahead
    // never ends, one far back is over.
    if (__builtin_sub_overflow(now, last, &passed)) return last > now ? kForever : 0;
    // With 1000 saved, 1250 now and an interval of 600, 250 s have passed and 350 remain. Past
    // this line the rest is at least 1.
    if (passed >= defaultIntervalTime) return 0;
    std::int64_t rest = 0;
    if (__builtin_sub_overflow(static_cast<std::int64_t>(defaultIntervalTime), passed, &rest)) return kForever;
    return rest;
}

std::string AdTimeController::GetRestTimeString(const std::string& key) {
    const std::int64_t rest = GetRestTime(key, DefaultInterval);
    if (rest <= 0) return "0:00";
    // Minutes are neither padded nor turned into hours: 125 gives "2:05" and 3700 gives "61:40".
    return fmt::format("{}:{:02}", rest / 60, rest % 60);
}

void AdTimeController::ShowVideo(const std::string& key, const std::function<void(bool)>& onClosed) {
    Client::Framework::Core::AnalyticsEx::Event(std::string(GameConfig::Name(GameConfig::AnalyticsEventKey::ShowVideo)), key);
    // Saved before the video is requested, so the cooldown runs whatever onClosed later reports.
    PlayerPrefsEx::SetLong(key, NowSeconds(), true);
    Client::Framework::Ads::ApplovinMax::Instance()->ShowReward(onClosed);
}

}  // namespace Client::Game::Controllers::Timer
