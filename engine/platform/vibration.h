#pragma once
// Vibration: the phone's vibrator, and what stands in for it on the desktop.
//
//   Engine::Vibration::Get().Vibrate(300);
//
// The service is process-wide. Until one is installed (and after Use(null))
// the log-only form answers: it writes one line per call. The executable
// installs the desktop form, which also rumbles every attached game
// controller and nudges the game view 3 px to the right for the duration.
// Tests install Engine::Testing::FakeVibration. A duration of 0 ms or less
// is ignored by every form. Nothing answers back.

#include <memory>

namespace Engine {

class VibrationService {
public:
    virtual ~VibrationService() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

class Vibration {
public:
    static void Use(std::unique_ptr<VibrationService> service);
    static VibrationService& Get();
};

// Logs "Vibrate N ms" and nothing else.
class LogVibration final : public VibrationService {
public:
    void Vibrate(int milliseconds) override;
};

// The desktop form: the log line, a rumble of every attached game controller
// (once the window's SDL is up; none without controllers) and the view nudge.
std::unique_ptr<VibrationService> MakeDesktopVibration();

}  // namespace Engine
