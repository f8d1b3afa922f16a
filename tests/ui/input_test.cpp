/*
 * Checks the per-frame snapshot that Input presents of the raw events queued in InputFeed. Each
 * test creates its own harness, feeds events and steps to turn them into the state of that frame.
 * The main concern is timing: how long an edge such as Began or a button press is visible, and
 * what becomes of events that arrive between two steps.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing/harness.h"

namespace {

using namespace Engine;

// Lists the phases of the current touches in index order, so one comparison checks both their
// number and their state.
std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (int i = 0; i < Input::TouchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
    return out;
}

TEST(InputSnapshot, TouchesReportEveryPhaseAndNeverLoseAShortPress) {
    Testing::Harness h;
    InputFeed::TouchDown(1, {10, 10});
    h.Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Began}));
    InputFeed::TouchMove(1, {15, 12});
    h.Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Moved}));
    // The delta is the movement since the previous frame: (15 - 10, 12 - 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 2));
    // Nothing was fed before this step, so the touch stays but turns Stationary.
    h.Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Stationary}));
    InputFeed::TouchUp(1, {15, 12});
    h.Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Ended}));
    // An ended touch is reported for one frame and is gone in the next.
    h.Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Down and up between two frames: Began, then Ended.
    InputFeed::TouchDown(2, {30, 30});
    // The release is held back for a frame, because a touch has only one phase at a time and Began
    // would otherwise be lost.
    InputFeed::TouchUp(2, {30, 30});
    h.Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Began}));
    h.Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Ended}));

    // Cancelled: reported once; cancelled before any frame saw it: never.
    InputFeed::TouchDown(3, {40, 40});
    h.Step();
    InputFeed::TouchCancel(3);
    h.Step();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Canceled}));
    InputFeed::TouchDown(4, {50, 50});
    InputFeed::TouchCancel(4);
    h.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a neutral touch
}

TEST(InputSnapshot, MouseButtonsKeysTextAndFocusLoss) {
    Testing::Harness h;
    InputFeed::MouseMove({100, 200});
    InputFeed::MouseButton(2, true);
    InputFeed::MouseButton(2, false);  // a click between two frames
    InputFeed::MouseButton(1, true);
    InputFeed::Key(KeyCode::LeftShift, true);
    InputFeed::Key(KeyCode::Escape, true);
    InputFeed::Key(KeyCode::Escape, false);
    h.Step();
    // Unlike a touch, a button can report down and up in the same frame. It then does not count as
    // held.
    EXPECT_TRUE(Input::GetMouseButtonDown(2) && Input::GetMouseButtonUp(2) && !Input::GetMouseButton(2));
    EXPECT_TRUE(Input::GetMouseButtonDown(1) && Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift) && Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape) && Input::GetKeyUp(KeyCode::Escape) && !Input::GetKey(KeyCode::Escape));
    // The pointer starts at x 0, so the first move to 100 counts in full.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 100.0f);

    InputFeed::MouseMove({90, 230});
    // A repeat of a held key shows only through GetKeyDownOrRepeat; GetKeyDown stays false after
    // the first frame.
    InputFeed::KeyRepeat(KeyCode::LeftShift);
    InputFeed::KeyRepeat(KeyCode::Backspace);  // not held: no repeat
    // Pieces of text fed in one frame are joined in the order they arrive.
    InputFeed::Text("か");
    InputFeed::Text("な");
    InputFeed::Composition("にほ");
    h.Step();
    // Both axes give the change since the last frame: 90 - 100 and 230 - 200.
    EXPECT_EQ(Input::GetAxis("Mouse X"), -10.0f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 30.0f);
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyDownOrRepeat(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKeyDownOrRepeat(KeyCode::Backspace));
    EXPECT_EQ(Input::InputString(), "かな");
    EXPECT_EQ(Input::CompositionString(), "にほ");

    // Everything held gets an ordinary up edge and the open composition is dropped, so no key or
    // button stays stuck. The releasedAll flag marks this frame alone.
    InputFeed::ReleaseAll();
    h.Step();
    EXPECT_TRUE(Input::Current().releasedAll);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_EQ(Input::CompositionString(), "");
    EXPECT_EQ(Input::InputString(), "");
    h.Step();
    EXPECT_FALSE(Input::Current().releasedAll);
}

TEST(InputSnapshot, TextInputRequestsLastOneFrame) {
    Testing::Harness h;
    // A request is visible at once, without a step, but it lapses with the frame. Whoever wants
    // text input has to ask again every frame.
    Input::RequestTextInput({1, 2, 3, 4});
    EXPECT_TRUE(Input::TextInputRequested());
    EXPECT_EQ(Input::TextInputRect(), (Rect{1, 2, 3, 4}));
    h.Step();  // nobody asked again
    EXPECT_FALSE(Input::TextInputRequested());
}

}  // namespace
