/*
 * Checks what Vibration::Get() answers with by watching the log and Graphics::ViewNudge(). The
 * first test installs the desktop form under a harness with 0.01 s frames and follows one nudge
 * through overlapping calls. The second lets a harness holding a fake go out of scope, then
 * expects calls to be logged without moving the view.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/vibration.h"
#include "engine/render/graphics.h"
#include "engine/testing/fake_vibration.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

constexpr Vector2 kStill{0, 0};
constexpr Vector2 kNudged{3, 0};   // 3 px to the right

TEST(Vibration, TheDesktopFormLogsAndNudgesTheViewUntilTheLongestVibrationEnds) {
    Testing::Harness h(0.01f);
    Vibration::Use(MakeDesktopVibration());
    LogCapture log;

    Vibration::Get().Vibrate(0);
    Vibration::Get().Vibrate(-5);
    EXPECT_EQ(Graphics::ViewNudge(), kStill);
    EXPECT_FALSE(log.Contains("Vibrate"));

    Vibration::Get().Vibrate(300);
    EXPECT_TRUE(log.Contains("Vibrate 300 ms"));
    EXPECT_EQ(Graphics::ViewNudge(), kNudged);
    h.StepSeconds(0.1f);
    Vibration::Get().Vibrate(100);   // ends before the first: the first one's end holds
    h.StepSeconds(0.15f);
    EXPECT_EQ(Graphics::ViewNudge(), kNudged);
    // Time is now 0.1 + 0.15 + 0.06 = 0.31 s, just past the first call's end at 0.3 s.
    h.StepSeconds(0.06f);
    EXPECT_EQ(Graphics::ViewNudge(), kStill);

    Vibration::Get().Vibrate(600);
    World::Reset();   // a world reset ends the nudge
    EXPECT_EQ(Graphics::ViewNudge(), kStill);
}

TEST(Vibration, TheLogFormAnswersUntilAnotherIsInstalledAndAfterAHarness) {
    {
        Testing::Harness h;
        auto& fake = Testing::FakeVibration::Install();
        Vibration::Get().Vibrate(100);
        EXPECT_EQ(fake.calls, (std::vector<int>{100}));
    }
    LogCapture log;
    Vibration::Get().Vibrate(100);
    EXPECT_TRUE(log.Contains("Vibrate 100 ms"));
    EXPECT_EQ(Graphics::ViewNudge(), kStill);
}

}  // namespace
