/*
 * Keeps the one vibration service that callers reach through Get, starting with a form that only
 * logs.
 */
#include "engine/platform/vibration.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Engine {

namespace {
std::unique_ptr<VibrationService>& Current() {
    static std::unique_ptr<VibrationService> service = std::make_unique<LogVibration>();
    return service;
}
}  // namespace

// Assigning destroys the old service, so a reference held from an earlier Get is no longer valid.
void Vibration::Use(std::unique_ptr<VibrationService> service) {
    Current() = service ? std::move(service) : std::make_unique<LogVibration>();
}

VibrationService& Vibration::Get() { return *Current(); }

void LogVibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    Log::Info(fmt::format("Vibrate {} ms", milliseconds));
}

}  // namespace Engine
