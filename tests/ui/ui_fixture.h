/*
 * Gives UI tests a ready scene and two ways to observe it: a journal of events and a list of hits.
 * The recorder components append an entry for each handler call to one static journal, which the
 * fixture empties before each test, so its order is the order of delivery across objects. Boxes
 * are made as children of root or of one another, later ones drawn above earlier siblings. A
 * derived fixture must call UIFixture::SetUp() before it uses root or canvas, which are null until
 * then.
 */
#pragma once
// A screen-space canvas (640 x 1136, scale 1) with an event system, and
// helpers to place boxes by their screen rectangle.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace UITest {

using namespace Engine;

// Records every event it receives as "name:Event" in one shared journal.
class EventRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public InitializePotentialDragHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler,
                      public DropHandler,
                      public ScrollHandler,
                      public SelectHandler,
                      public DeselectHandler {
    ENGINE_COMPONENT(EventRecorder, "UITest.EventRecorder")

public:
    // A local static in an inline function, so all the test sources that include this share one
    // journal. It is returned by reference because recorders append to it and the fixture clears
    // it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    bool takesDrags = true;  // false: every drag event is ignored (not a drag target)

    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("PotentialDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }
    void OnScroll(PointerEventData&) override { Note("Scroll"); }
    void OnSelect(BaseEventData&) override { Note("Select"); }
    void OnDeselect(BaseEventData&) override { Note("Deselect"); }

private:
    // Reads the object's name at the time of the event, so a button named "Ok" gives "Ok:Down".
    void Note(const char* what) { Journal().push_back(GetGameObject()->Name() + ":" + what); }
};

// Only clicks (no drag handling), for objects under a drag target.
class ClickRecorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
    ENGINE_COMPONENT(ClickRecorder, "UITest.ClickRecorder")

public:
    // With no drag interfaces among its bases, this component can't be picked as a drag handler
    // itself, which leaves drags to an ancestor.
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }

private:
    // Uses EventRecorder's journal, so a child's clicks and its parent's drags appear in one
    // sequence.
    void Note(const char* what) { EventRecorder::Journal().push_back(GetGameObject()->Name() + ":" + what); }
};

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static and outlives each test; without this, entries of the previous one
        // would remain.
        EventRecorder::Journal().clear();
        GameObject* c = GameObject::Create<RectTransform>("Canvas");
        canvas = c->AddComponent<Canvas>();
        scaler = c->AddComponent<CanvasScaler>();
        root = c->GetTransformAs<RectTransform>();
        // Hits() goes through this object, so it fails without it.
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A box whose rect is r in the parent's rect coordinates measured from
    // its bottom-left corner (screen pixels under the root canvas).
    static RectTransform* Box(const std::string& name, Transform* parent, Rect r) {
        auto* rt = GameObject::Create<RectTransform>(name, parent)->GetTransformAs<RectTransform>();
        // Both anchors sit on the parent's bottom left corner, so the size delta is the size
        // itself. With the pivot at the box's own bottom left, the anchored position is the offset
        // between the two corners: {0, 0, 100, 100} inside a box at (100, 100) covers 100 to 200
        // on screen.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(r.size());
        rt->SetAnchoredPosition(r.position());
        return rt;
    }
    static Image* ImageBox(const std::string& name, Transform* parent, Rect r) {
        // The Image makes the box something to draw and hit; a plain Box has no graphic and only
        // groups or clips its children.
        return Box(name, parent, r)->GetGameObject()->AddComponent<Image>();
    }
    static std::vector<std::string>& Journal() { return EventRecorder::Journal(); }
    // The names of the objects hit at a point, topmost first.
    std::vector<std::string> Hits(Vector2 p) const {
        std::vector<std::string> names;
        for (const RaycastResult& r : eventSystem->RaycastAll(p)) names.push_back(r.gameObject->Name());
        return names;
    }

    // Constructed with the fixture, before SetUp() creates any object, and destroyed after the
    // test ends. The pointers below don't own anything, and the fixture never deletes them.
    Testing::Harness h;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* root = nullptr;
    EventSystem* eventSystem = nullptr;
};

using Strings = std::vector<std::string>;

// Checks each axis on its own, limit included: with eps 1, (0, 0) and (1, 1) count as near
// although they are 1.41 apart. A NaN coordinate fails, since its comparison is false. Used inside
// EXPECT_TRUE, a failure prints both points.
inline ::testing::AssertionResult Near(Vector2 a, Vector2 b, float eps = 1e-3f) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not near (" << b.x << ", " << b.y << ")";
}

}  // namespace UITest
