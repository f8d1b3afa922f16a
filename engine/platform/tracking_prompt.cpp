/*
 * Answers for a system without a tracking prompt and keeps the one service that callers reach
 * through Get. Use swaps that service, and null brings the promptless form back.
 */
#include "engine/platform/tracking_prompt.h"

#include "engine/core/main_thread.h"

namespace Engine {

namespace {

class DesktopTrackingPrompt final : public TrackingPromptService {
public:
    bool IsAvailable() const override { return false; }
    float OsVersion() const override { return 0; }
    int Status() const override { return -1; }
    void Request(std::function<void(int)> onAnswered) override {
        if (onAnswered) MainThread::Post([onAnswered] { onAnswered(-1); });
    }
};

// Built on the first call, so Get and Use work even during another file's static initialisation.
std::unique_ptr<TrackingPromptService>& Current() {
    static std::unique_ptr<TrackingPromptService> service = MakeDesktopTrackingPrompt();
    return service;
}

}  // namespace

std::unique_ptr<TrackingPromptService> MakeDesktopTrackingPrompt() { return std::make_unique<DesktopTrackingPrompt>(); }

// Destroys the replaced service, so references from an earlier Get end here.
void TrackingPrompt::Use(std::unique_ptr<TrackingPromptService> service) {
    Current() = service ? std::move(service) : MakeDesktopTrackingPrompt();
}

TrackingPromptService& TrackingPrompt::Get() { return *Current(); }

}  // namespace Engine
