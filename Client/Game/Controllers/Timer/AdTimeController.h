#pragma once
// A cooldown per key for video ads: the Unix time of the last video is
// saved under the caller's key as a 64-bit entry.

#include <cstdint>
#include <functional>
#include <string>

namespace Client::Game::Controllers::Timer {

class AdTimeController {
public:
    static constexpr int DefaultInterval = 600;   // seconds

    // Seconds left of the cooldown: interval + last - now while fewer than
    // interval seconds have passed since the saved time, else 0 (in 64 bits,
    // so far-off saved times neither wrap nor overflow).
    static std::int64_t GetRestTime(const std::string& key, int defaultIntervalTime);
    // The rest of a 600-second cooldown as "M:SS" ("0:00" when over).
    static std::string GetRestTimeString(const std::string& key);
    // Logs the custom event "ShowVideo" ("default" = key), saves now under
    // key (flushed) and plays the second provider's rewarded video.
    static void ShowVideo(const std::string& key, const std::function<void(bool)>& onClosed);
};

}  // namespace Client::Game::Controllers::Timer
