#pragma once
// The other platform's vibration calls: nothing in this game.

namespace Iphone::vib {

class VibrationIOS {
public:
    static void PlayShortVibration() {}
    static void PlayVibration(int /*id*/) {}
    static void PlayVibrationCount(int /*count*/) {}
};

}  // namespace Iphone::vib
