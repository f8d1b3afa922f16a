/*
 * Feeds synthetic mouse, key and touch events through InputFeed, steps the harness frame by frame
 * and checks what the InputManager singleton reports. Events only take effect at the next
 * h.Step(), so the number of steps between feeds decides whether a press counts as new, held or
 * ended. The mouse stands in for touches until SetSmartPhone(true) switches the source. Later
 * tests build on the same frame counting for taps, pinches and world queries.
 */
#include <gtest/gtest.h>

#include "Client/Framework/Core/InputManager.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"

using namespace Engine;
using Client::Framework::Core::InputManager;
using Phase = InputManager::Touch;
using Pinch = InputManager::Pinch;

namespace {

// The harness is a member, so it is built before SetUp asks for the singleton.
class Pointer : public ::testing::Test {
protected:
    void SetUp() override { input = InputManager::Instance(); }
    Testing::Harness h;
    InputManager* input = nullptr;
};

TEST_F(Pointer, MouseButtonsStandInForTouches) {
    struct Case {
        const char* name;
        int button;      // -1: none
        bool pressNow;   // pressed in the frame read, else held since the frame before
        bool release;    // released in the frame read
        int count;
        Phase phase;
    };
    // The count comes out as the button number plus one: left 1, right 2, middle 3. The middle
    // button counts but has no phase.
    const Case cases[] = {
        {"nothing", -1, false, false, 0, Phase::None},
        {"left pressed", 0, true, false, 1, Phase::Began},
        {"left held", 0, false, false, 1, Phase::Moved},
        {"left released", 0, false, true, 1, Phase::Ended},
        {"right pressed", 1, true, false, 2, Phase::Began},
        {"right held", 1, false, false, 2, Phase::Moved},
        {"middle held", 2, false, false, 3, Phase::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A release is itself reported as Ended for one frame, so a second step is needed before
        // the next case starts from nothing.
        InputFeed::ReleaseAll();
        h.Step(2);
        if (c.button >= 0) {
            InputFeed::MouseButton(c.button, true);
            // This extra step puts the press in an earlier frame than the one read, and also keeps
            // a release from sharing the frame of its press.
            if (!c.pressNow) h.Step();
            if (c.release) InputFeed::MouseButton(c.button, false);
        }
        h.Step();
        EXPECT_EQ(input->touchCount(), c.count);
        EXPECT_EQ(input->phase(), c.phase);
    }
}

TEST_F(Pointer, MousePositionAndMovement) {
    InputFeed::MouseMove({100, 200});
    h.Step();
    EXPECT_EQ(input->position(), Vector2::Zero());  // no button: no pointer
    EXPECT_EQ(input->deltaPosition(), Vector2::Zero());

    InputFeed::MouseButton(0, true);
    InputFeed::MouseMove({140, 180});
    h.Step();
    EXPECT_EQ(input->GetTouchPosition(0), Vector2(140, 180));
    EXPECT_EQ(input->GetTouchPosition(1), Vector2(140, 180));  // the mouse whatever the index
    // The move is measured from the (100, 200) of the frame before, though no button was down
    // then: (40, -20) pixels scale to (0.1, -0.05).
    EXPECT_EQ(input->deltaPosition(), Vector2(40 * 0.0025f, -20 * 0.0025f));
}

TEST_F(Pointer, TouchesOnAPhone) {
    input->SetSmartPhone(true);
    InputFeed::MouseButton(0, true);  // the mouse plays no part on a phone
    h.Step();
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_EQ(input->phase(), Phase::None);

    InputFeed::TouchDown(7, {10, 20});
    InputFeed::TouchDown(8, {50, 60});
    h.Step();
    EXPECT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->phase(), Phase::Began);
    EXPECT_EQ(input->GetTouchPosition(1), Vector2(50, 60));

    InputFeed::TouchMove(7, {30, 20});
    h.Step();
    EXPECT_EQ(input->phase(), Phase::Moved);
    // Touch movement scales by 0.01, four times the mouse factor: 20 pixels give 0.2.
    EXPECT_EQ(input->deltaPosition(), Vector2(0.2f, 0));
    h.Step();
    EXPECT_EQ(input->phase(), Phase::Stationary);

    InputFeed::TouchCancel(7);
    h.Step();
    // Touch 8 is still down here; the phase is that of the first touch, so the cancelled one hides
    // it for this frame.
    EXPECT_EQ(input->phase(), Phase::None);  // a cancelled touch
    InputFeed::TouchUp(8, {50, 60});
    h.Step();
    EXPECT_EQ(input->phase(), Phase::Ended);
    h.Step();
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_EQ(input->position(), Vector2::Zero());
}

TEST_F(Pointer, TapOnlyForAShortStillPressAndOnlyInItsLastFrame) {
    struct Case {
        const char* name;
        int heldFrames;   // frames between press and release
        float moveEach;   // pixels moved in each held frame
        bool tap;
    };
    // The release frame counts too: 5 held frames and the release make 6, just inside the limit,
    // while 7 make 8. The move limit applies to each frame and not to the sum: three moves of 10
    // pixels give 0.025 each and pass, though they add up to 0.075; one of 30 gives 0.075 and
    // fails.
    input->TapPressInterval = 0.1f;  // 6 frames
    input->TapMoveLimit = 0.05f;     // 20 pixels of mouse movement a frame
    const Case cases[] = {
        {"quick still press", 2, 0, true},
        {"at the interval", 5, 0, true},
        {"too long", 7, 0, false},
        {"small moves", 3, 10, true},
        {"moved too far", 3, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moving back with no button down spends the return jump, 30 pixels after the small moves,
        // before the next press could count it.
        InputFeed::MouseMove({100, 100});
        h.Step(2);
        InputFeed::MouseButton(0, true);
        h.Step();
        EXPECT_FALSE(input->tap());
        for (int i = 1; i <= c.heldFrames; ++i) {
            InputFeed::MouseMove({100 + c.moveEach * static_cast<float>(i), 100});
            h.Step();
            EXPECT_FALSE(input->tap());
        }
        InputFeed::MouseButton(0, false);
        h.Step();
        EXPECT_EQ(input->tap(), c.tap);
        h.Step();
        EXPECT_FALSE(input->tap());
        EXPECT_EQ(input->tapState(), InputManager::TapState::None);
    }
}

TEST_F(Pointer, PinchThresholdsWithShiftAndTheMouse) {
    InputFeed::MouseMove({300, 500});
    InputFeed::Key(KeyCode::LeftShift, true);
    InputFeed::MouseButton(0, true);
    h.Step();
    EXPECT_EQ(input->pinchState(), InputManager::PinchState::Move);
    EXPECT_EQ(input->pinchPhase(), Pinch::None);

    struct Case {
        float apart;  // the pointer moves up this far: the fingers move apart
        Pinch phase;
        float delta;
    };
    // The delta is the old distance minus the new, so moving apart is negative. A 3 pixel change
    // reads as 0, yet the base still moves on: y runs 530, 540, 543, 517, and the last step gives
    // 26, not 23.
    const Case cases[] = {{30, Pinch::In, -30}, {10, Pinch::Idle, -10}, {3, Pinch::Idle, 0}, {-26, Pinch::Out, 26}};
    float y = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apart);
        y += c.apart;
        InputFeed::MouseMove({300, y});
        h.Step();
        EXPECT_EQ(input->pinchPhase(), c.phase);
        EXPECT_FLOAT_EQ(input->pinchDeltaDistance(), c.delta);
        EXPECT_FLOAT_EQ(input->pinchDistance(), y);
    }

    InputFeed::Key(KeyCode::LeftShift, false);
    h.Step();
    EXPECT_EQ(input->pinchState(), InputManager::PinchState::None);
    EXPECT_EQ(input->pinchDistance(), 0.0f);
    // State and distance clear at once, but the phase needs one more frame.
    h.Step();
    EXPECT_EQ(input->pinchPhase(), Pinch::None);
}

TEST_F(Pointer, PinchWithTwoFingersEndsWhenOneLifts) {
    input->SetSmartPhone(true);
    InputFeed::TouchDown(0, {100, 100});
    InputFeed::TouchDown(1, {100, 200});
    h.Step();
    // Two fingers start at Idle, where the mouse pinch above starts at None.
    EXPECT_EQ(input->pinchPhase(), Pinch::Idle);
    EXPECT_FLOAT_EQ(input->pinchDistance(), 100);

    InputFeed::TouchMove(1, {100, 230});
    h.Step();
    EXPECT_EQ(input->pinchPhase(), Pinch::In);
    EXPECT_FLOAT_EQ(input->pinchDeltaDistance(), -30);
    InputFeed::TouchMove(1, {100, 227});
    h.Step();
    EXPECT_EQ(input->pinchPhase(), Pinch::Idle);
    EXPECT_FLOAT_EQ(input->pinchDeltaDistance(), 0);

    InputFeed::TouchUp(1, {100, 227});
    h.Step();  // the lifting frame still counts the finger
    h.Step();
    EXPECT_EQ(input->pinchDeltaDistance(), 0.0f);
    EXPECT_EQ(input->pinchPhase(), Pinch::Idle);  // kept for the frame the pinch ends
    h.Step();
    EXPECT_EQ(input->pinchPhase(), Pinch::None);
}

TEST_F(Pointer, WorldQueriesWithoutACameraAnswerNothing) {
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone);
        input->SetSmartPhone(phone);
        InputFeed::MouseButton(0, true);
        // Mouse and touch are both fed, so either source has exactly one pointer. The ASSERT below
        // proves it, so the empty answers come from the lack of a camera and not of a touch.
        InputFeed::TouchDown(0, {10, 10});
        InputFeed::MouseMove({10, 10});
        h.Step();
        ASSERT_EQ(input->touchCount(), 1);
        EXPECT_EQ(input->GetTouchScreenPosition(0), Vector2::Zero());
        EXPECT_EQ(input->GetTouchGameObject(), nullptr);
        EXPECT_EQ(input->GetTouch2DGameObject(), nullptr);
        EXPECT_FALSE(input->IsUITouch());
        InputFeed::ReleaseAll();
        h.Step(2);
    }
}

}  // namespace
