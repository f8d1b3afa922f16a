/*
 * Pins down which pointer events reach which objects, and in what order, for hover, press, drag,
 * scroll and cancel. Most tests put recording images at known rectangles, feed input frame by
 * frame and compare the shared journal, which holds "name:event" entries in order of delivery.
 * Others watch Button and EventTrigger callbacks, the selected object, and what happens when the
 * event system is switched off with a press open.
 */
#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

class Events : public UIFixture {
protected:
    // An image with an event recorder.
    GameObject* Target(const std::string& name, Transform* parent, Rect r) {
        // The rectangle is relative to the parent, so a child at {200, 0} under a parent at {100,
        // 100} starts at screen (300, 100).
        GameObject* go = ImageBox(name, parent, r)->GetGameObject();
        go->AddComponent<EventRecorder>();
        return go;
    }
};

TEST_F(Events, MouseClickEntersPressesReleasesThenClicks) {
    Target("A", root, {100, 100, 100, 100});
    h.Tap({150, 150});
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Up", "A:Click"}));
    // A mouse still hovers after its button is released, so the exit comes only when it moves
    // away. A touch, in contrast, exits on release.
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    h.Hover({500, 500});
    EXPECT_EQ(Journal().back(), "A:Exit");
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(Events, TouchTapEntersWithThePressAndExitsWithTheRelease) {
    Target("A", root, {100, 100, 100, 100});
    InputFeed::TouchDown(3, {150, 150});
    h.Step();
    InputFeed::TouchUp(3, {150, 150});
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Up", "A:Click", "A:Exit"}));
    // The pointer of a finger lives only as long as the touch, so id 3 can't be looked up after
    // the release.
    EXPECT_EQ(eventSystem->GetPointer(3), nullptr);
}

TEST_F(Events, HoverEntersFromTheLeafUpAndLeavesOnlyWhatItLeft) {
    GameObject* parent = Target("P", root, {100, 100, 300, 100});
    Target("A", parent->GetTransform(), {0, 0, 100, 100});
    Target("B", parent->GetTransform(), {200, 0, 100, 100});
    h.Hover({150, 150});
    // The pointer goes from A to B, both children of P. P contains the old and the new point, so
    // it gets neither an exit nor a second enter. Only the last move, onto empty space, makes P
    // exit, after B.
    h.Hover({350, 150});
    h.Hover({600, 600});
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "P:Enter", "A:Exit", "B:Enter", "B:Exit", "P:Exit"}));
}

TEST_F(Events, DragBeginsPastTheThresholdAndDropsBeforeItEnds) {
    Target("A", root, {100, 100, 100, 100});
    Target("D", root, {300, 100, 100, 100});
    // The four moves give four Drag events. The first one also leaves A and begins the drag, and
    // the third reaches D's left edge at x 300. On release the order is Up, Drop, EndDrag, so the
    // drop target hears of the item while its drag is still open.
    h.Drag({150, 150}, {350, 150}, 4);
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Exit", "A:BeginDrag", "A:Drag", "A:Drag",
                                  "D:Enter", "A:Drag", "A:Drag", "A:Up", "D:Drop", "A:EndDrag"}));
}

TEST_F(Events, SmallMovesStayAClick) {
    Target("A", root, {100, 100, 100, 100});
    // The pointer moves 5 on each axis, about 7 in all, which stays below the drag threshold and
    // so still counts as a click.
    h.Drag({150, 150}, {155, 155}, 2);
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Up", "A:Click"}));
}

TEST_F(Events, ADragTakenByAParentEndsTheChildsPressWithoutAClick) {
    GameObject* list = Target("List", root, {100, 100, 100, 300});
    // Item records presses and clicks but takes no drags, so the potential drag goes up to List.
    // When List begins to drag, Item gets its Up at once and loses its click. The release at y 350
    // is still inside List, which spans 100 to 400, so List is also the drop target.
    ImageBox("Item", list->GetTransform(), {0, 0, 100, 100})->GetGameObject()->AddComponent<ClickRecorder>();
    h.Drag({150, 150}, {150, 350}, 4);
    EXPECT_EQ(Journal(), (Strings{"List:Enter", "Item:Down", "List:PotentialDrag", "List:BeginDrag", "Item:Up",
                                  "List:Drag", "List:Drag", "List:Drag", "List:Drag", "List:Drop", "List:EndDrag"}));
}

TEST_F(Events, CancelsReleaseWithoutClickOrDrop) {
    Target("A", root, {100, 100, 100, 100});
    Target("D", root, {300, 100, 100, 100});

    // A cancelled touch.
    InputFeed::TouchDown(1, {150, 150});
    h.Step();
    // The Up lets the pressed object leave its pressed state, while the absence of a Click keeps
    // the cancel from acting as a tap.
    InputFeed::TouchCancel(1);
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Up", "A:Exit"}));

    // A cancelled touch drag.
    Journal().clear();
    InputFeed::TouchDown(1, {150, 150});
    h.Step();
    // A single long move exits A, enters D and begins the drag in one frame. The cancel then ends
    // the drag over D without sending it a Drop.
    InputFeed::TouchMove(1, {350, 150});
    h.Step();
    InputFeed::TouchCancel(1);
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Exit", "D:Enter", "A:BeginDrag", "A:Drag",
                                  "A:Up", "A:EndDrag", "D:Exit"}));

    // Focus lost with the mouse button down.
    Journal().clear();
    InputFeed::MouseMove({150, 150});
    InputFeed::MouseButton(0, true);
    h.Step();
    // Losing focus releases the button without a click. No Exit follows, because the mouse is
    // still over A.
    InputFeed::ReleaseAll();
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Up"}));
}

TEST_F(Events, SwitchingTheEventSystemOffCancelsOpenPointersAndStopsInput) {
    Target("A", root, {100, 100, 100, 100});
    InputFeed::MouseMove({150, 150});
    InputFeed::MouseButton(0, true);
    h.Step();
    // Switching off sends the open press its Up and Exit without a click. The release and the tap
    // fed afterwards add nothing to the journal.
    eventSystem->GetGameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    InputFeed::MouseButton(0, false);
    h.Step();
    h.Tap({150, 150});
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Down", "A:PotentialDrag", "A:Up", "A:Exit"}));

    // The most recently enabled system is current.
    auto* second = GameObject::Create("Second")->AddComponent<EventSystem>();
    // Enabling puts a system in front of those enabled earlier, so this takes over from the second
    // one. Once it is disabled, the second, which is still enabled, becomes current again.
    eventSystem->GetGameObject()->SetActive(true);
    EXPECT_EQ(EventSystem::Current(), eventSystem);
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), second);
}

TEST_F(Events, AHandlerThatSwitchesTheUiOffLeavesNoPressOpen) {
    GameObject* go = ImageBox("B", root, {100, 100, 100, 100})->GetGameObject();
    auto* button = go->AddComponent<Button>();
    auto* trigger = go->AddComponent<EventTrigger>();
    // Makes the handler act only on the first press, so that the second half can click the same
    // button normally.
    bool offOnDown = true;
    // The system is disabled from inside its own PointerDown dispatch, while the press is still
    // being set up. The button must not stay pressed after that.
    trigger->EntryFor(EventTriggerType::PointerDown).callback.AddListener([&](BaseEventData&) {
        if (offOnDown) eventSystem->SetEnabled(false);
    });
    InputFeed::MouseMove({150, 150});
    InputFeed::MouseButton(0, true);
    h.Step();
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Normal);  // released and left

    offOnDown = false;
    eventSystem->SetEnabled(true);
    // The mouse button is let go with the system running again, so the taps below start from a
    // released button.
    InputFeed::MouseButton(0, false);
    h.Step();
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        // Here the switch-off happens inside the click callback. The second tap finds no active
        // system, so the count stays at 1.
        eventSystem->GetGameObject()->SetActive(false);
    });
    h.Tap({150, 150});
    h.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(Events, WheelScrollsWhatIsUnderThePointer) {
    Target("A", root, {100, 100, 100, 100});
    InputFeed::MouseMove({150, 150});
    InputFeed::Scroll(1);
    // The move and the scroll arrive in the same frame. The object under the pointer is worked out
    // first, so Enter precedes Scroll.
    h.Step();
    EXPECT_EQ(Journal(), (Strings{"A:Enter", "A:Scroll"}));
}

TEST_F(Events, TriggerEntriesAddedAtRunTimeReceiveTheirKind) {
    GameObject* go = ImageBox("T", root, {100, 100, 100, 100})->GetGameObject();
    auto* trigger = go->AddComponent<EventTrigger>();
    Strings seen;
    trigger->EntryFor(EventTriggerType::PointerDown).callback.AddListener([&](BaseEventData& e) {
        // A cast to a reference throws on a wrong event type, so a mismatch fails the test instead
        // of reading bad data.
        auto& p = dynamic_cast<PointerEventData&>(e);
        seen.push_back("down at " + std::to_string(static_cast<int>(p.position.x)));
    });
    trigger->EntryFor(EventTriggerType::PointerClick).callback.AddListener([&](BaseEventData&) { seen.push_back("click"); });
    trigger->EntryFor(EventTriggerType::PointerDown).callback.AddListener([&](BaseEventData&) { seen.push_back("down 2"); });
    // Asking for the same kind again returns the entry that already exists. Three listeners
    // therefore make two entries, and both PointerDown listeners run in the order they were added.
    EXPECT_EQ(trigger->triggers.size(), 2u);
    h.Tap({150, 150});
    EXPECT_EQ(seen, (Strings{"down at 150", "down 2", "click"}));
}

TEST_F(Events, PressingASelectableSelectsItAndPressingElsewhereDeselects) {
    GameObject* b = ImageBox("B", root, {100, 100, 100, 100})->GetGameObject();
    b->AddComponent<Button>();
    h.Tap({150, 150});
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), b);
    // A press on empty space clears the selection, although no object there receives it.
    h.Tap({500, 500});
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace UITest
