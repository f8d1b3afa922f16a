#pragma once
// A tracking prompt for tests: the system has it (version 17.0 unless set),
// Request records the question and the test answers it later.
//
//   auto* prompt = Engine::Testing::FakeTrackingPrompt::Install();
//   ... code that asks ...
//   prompt->Answer(3);   h.Step();   // the answer arrives on the next frame

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/platform/tracking_prompt.h"

namespace Engine::Testing {

class FakeTrackingPrompt final : public TrackingPromptService {
public:
    // Installs a new fake as the service; valid until another is installed.
    static FakeTrackingPrompt* Install() {
        auto fake = std::make_unique<FakeTrackingPrompt>();
        FakeTrackingPrompt* raw = fake.get();
        TrackingPrompt::Use(std::move(fake));
        return raw;
    }

    bool IsAvailable() const override { return available; }
    float OsVersion() const override { return osVersion; }
    int Status() const override { return status; }
    void Request(std::function<void(int)> onAnswered) override {
        ++requests;
        pending_.push_back(std::move(onAnswered));
    }

    // The player's answer to every open question: it becomes the status and
    // is posted to each asker. False when nothing was asked.
    bool Answer(int answer) {
        if (pending_.empty()) return false;
        status = answer;
        for (auto& onAnswered : pending_)
            if (onAnswered) MainThread::Post([onAnswered = std::move(onAnswered), answer] { onAnswered(answer); });
        pending_.clear();
        return true;
    }

    bool available = true;
    float osVersion = 17.0f;
    int status = 0;      // not determined
    int requests = 0;

private:
    std::vector<std::function<void(int)>> pending_;
};

}  // namespace Engine::Testing
