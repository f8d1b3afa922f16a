#pragma once
// The phone's vibrator: on the desktop the engine's vibration service
// (log line, controller rumble, view nudge).

#include <cstdint>

class VibrationAndroid {
public:
    // Durations past the int range are cut to it; 0 or less does nothing.
    static void Vibrate(std::int64_t milliseconds);
    static bool isAndroid() { return true; }
};
