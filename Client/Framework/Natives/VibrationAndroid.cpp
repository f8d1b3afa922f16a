/*
 * Clamps a 64-bit duration before narrowing it, so a huge value cannot wrap to a negative int.
 */
#include "Client/Framework/Natives/VibrationAndroid.h"

#include <algorithm>
#include <climits>

#include "engine/platform/vibration.h"

void VibrationAndroid::Vibrate(std::int64_t milliseconds) {
    Engine::Vibration::Get().Vibrate(static_cast<int>(std::clamp<std::int64_t>(milliseconds, INT_MIN, INT_MAX)));
}
