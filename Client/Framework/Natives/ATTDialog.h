#pragma once
// The bridge to the operating system's tracking-authorization prompt
// (Engine::TrackingPrompt). Statuses: -1 no prompt on this system, 0 not
// determined, 1 restricted, 2 denied, 3 authorized.
//
// Without a prompt (the desktop) the status is -1 and a request answers -1
// at once, inside the call; with one the service is asked and answers on a
// later frame.

#include <functional>

class ATTDialog {
public:
    // The system version from which the prompt exists.
    static constexpr float ATTVirsion = 14.5f;

    static bool IsATTOSVersion();
    static int GetTrackingStatus();
    static void RequestTrackingDialog(std::function<void(int)> onComplete);
};
