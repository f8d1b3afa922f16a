#pragma once
// A vibration service that records what it was asked (tests).
//
//   auto& fake = Engine::Testing::FakeVibration::Install();
//   ... code that vibrates ...
//   EXPECT_EQ(fake.calls, (std::vector<int>{300}));

#include <memory>
#include <vector>

#include "engine/platform/vibration.h"

namespace Engine::Testing {

class FakeVibration final : public VibrationService {
public:
    // Installs a new fake as the service and returns it; it stays valid until
    // another service is installed (the harness puts the log form back).
    static FakeVibration& Install() {
        auto fake = std::make_unique<FakeVibration>();
        FakeVibration& ref = *fake;
        Vibration::Use(std::move(fake));
        return ref;
    }

    void Vibrate(int milliseconds) override { calls.push_back(milliseconds); }

    std::vector<int> calls;   // every duration asked, 0 and negative ones too
};

}  // namespace Engine::Testing
