#include "Client/Game/Controllers/LoginController.h"

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers {

using Framework::Core::DateTimeEx;
using Framework::Core::PlayerPrefsEx;

namespace {
constexpr const char* kCurrentKey = "LoginCurrentTime";
constexpr const char* kContinueTimeKey = "LoginContinueTime";
constexpr const char* kCountKey = "LoginContinueCount";
}  // namespace

bool LoginController::Login() {
    const std::string today = DateTimeEx::Today();
    const std::string last = PlayerPrefsEx::GetString(kCurrentKey);
    if (last == today) return false;

    Engine::PrefTransaction tx;
    PlayerPrefsEx::SetString(kCurrentKey, today, true);
    PlayerPrefsEx::SetString(kContinueTimeKey, today, true);
    if (last.empty()) return false;   // the first login: no streak yet

    // The calendar day after the last login, by date arithmetic (a day is
    // not always 24 hours of local time).
    const auto lastDate = DateTimeEx::TryParse(last);
    if (!lastDate) Engine::Log::Warning("LoginController: the last login is not a date; the streak starts again");
    const bool continues = lastDate && lastDate->Date().AddDays(1).ToDateString() == today;
    PlayerPrefsEx::SetInt(kCountKey, continues ? GetLoginContinueCount() + 1 : 0, true);
    return continues;
}

int LoginController::GetLoginContinueCount() const { return PlayerPrefsEx::GetInt(kCountKey, 0); }

}  // namespace Client::Game::Controllers
