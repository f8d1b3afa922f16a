/*
 * Feeds simulated mouse and touch input to drag items between cells and checks where each item
 * ends up. The fixture builds the cells on screen and listens to the class-wide start and end
 * events, so a test can read one text log next to the item, cell and transform state. Hand-fed
 * input takes effect at the next Step, so every check on it comes after a step.
 */
#include "tests/ui/ui_fixture.h"

namespace UITest {
namespace {

// Three cells in a row; the first and the last hold an item.
class DragDropTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            // The cells are 100 wide with gaps of 50, so their centres lie at (150, 150), (300,
            // 150) and (450, 150). The tests drag between these points, so a change to this layout
            // changes their coordinates too.
            Image* cell = ImageBox("Cell" + std::to_string(i), root, {100.0f + 150.0f * static_cast<float>(i), 100, 100, 100});
            cells.push_back(cell->GetGameObject()->AddComponent<DragAndDropCell>());
        }
        items.push_back(MakeItem("Item0", cells[0]));
        items.push_back(MakeItem("Item2", cells[2]));
        // The events belong to the item class rather than to one item, so a single pair of
        // handlers logs the drags of both items.
        DragAndDropItem::DragStarted().AddListener([this](const DragAndDropEvent& e) {
            log.push_back("start " + e.item->GetGameObject()->Name() + " from " + Name(e.sourceCell));
        });
        DragAndDropItem::DragEnded().AddListener([this](const DragAndDropEvent& e) {
            log.push_back("end " + e.item->GetGameObject()->Name() + " from " + Name(e.sourceCell) + " at " +
                          Name(e.targetCell) + (e.placed ? " placed" : " back"));
        });
    }
    // An 80 x 80 item inset by 10 shares its centre with the 100 x 100 cell, which lets the tests
    // grab and drop at cell centres.
    static DragAndDropItem* MakeItem(const std::string& name, DragAndDropCell* cell) {
        Image* image = ImageBox(name, cell->GetTransform(), {10, 10, 80, 80});
        return image->GetGameObject()->AddComponent<DragAndDropItem>();
    }
    // An end event carries a null target when the pointer is released over no cell, and the log
    // shows that as "none".
    static std::string Name(const DragAndDropCell* cell) { return cell ? cell->GetGameObject()->Name() : "none"; }
    static Vector2 Centre(const Component* c) { return c->GetGameObject()->GetTransformAs<RectTransform>()->ScreenRect().center(); }

    std::vector<DragAndDropCell*> cells;
    std::vector<DragAndDropItem*> items;
    Strings log;
};

TEST_F(DragDropTest, OntoAnEmptyCellTheItemMovesIn) {
    h.Drag({150, 150}, {300, 150}, 4);
    EXPECT_EQ(log, (Strings{"start Item0 from Cell0", "end Item0 from Cell0 at Cell1 placed"}));
    EXPECT_EQ(items[0]->GetCell(), cells[1]);
    EXPECT_EQ(cells[1]->GetItem(), items[0]);
    EXPECT_TRUE(cells[0]->IsEmpty());
    EXPECT_TRUE(Near(Centre(items[0]), {300, 150}));
    // The item has changed parents on the way, and its scale has to come through that unchanged.
    EXPECT_EQ(items[0]->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(DragDropTest, OntoAnOccupiedCellNoCellOrItsOwnCellTheItemGoesBack) {
    // The target is reported even when it refuses the item. (130, 130) lies inside Cell0 but off
    // its centre, so a release there must still snap the item back to its home position.
    const struct {
        Vector2 to;
        const char* target;
    } cases[] = {{{450, 150}, "Cell2"}, {{300, 700}, "none"}, {{130, 130}, "Cell0"}};
    const Vector3 home = items[0]->GetTransform()->LocalPosition();
    for (const auto& c : cases) {
        // Each round starts at (150, 150) again, which works only if the previous one put the item
        // back.
        log.clear();
        h.Drag({150, 150}, c.to, 4);
        EXPECT_EQ(log, (Strings{"start Item0 from Cell0", std::string("end Item0 from Cell0 at ") + c.target + " back"}));
        EXPECT_EQ(items[0]->GetCell(), cells[0]) << c.target;
        EXPECT_EQ(items[0]->GetTransform()->LocalPosition(), home) << c.target;
        EXPECT_EQ(cells[2]->GetItem(), items[1]) << c.target;  // never swapped
    }
}

TEST_F(DragDropTest, WhileDraggedTheItemRidesOnTopAndLetsThePointerThrough) {
    // The drag is fed by hand instead of through h.Drag so that the state in the middle of it can
    // be checked.
    InputFeed::MouseMove({150, 150});
    InputFeed::MouseButton(0, true);
    h.Step();
    InputFeed::MouseMove({160, 200});
    h.Step();
    EXPECT_EQ(DragAndDropItem::Dragged(), items[0]);
    // As the last child of the root the item draws over all the cells, including those that come
    // after its own.
    EXPECT_EQ(items[0]->GetTransform()->Parent(), root);
    EXPECT_EQ(items[0]->GetTransform()->GetSiblingIndex(), root->ChildCount() - 1);
    EXPECT_TRUE(Near(Centre(items[0]), {160, 200}));  // keeps the grab point under the pointer
    InputFeed::MouseMove({300, 150});
    h.Step();
    // The item's centre is at this point too, so it would be listed if it still took pointer hits,
    // and it would hide the cell below from the drop.
    EXPECT_EQ(Hits({300, 150}), (Strings{"Cell1"}));
    InputFeed::MouseButton(0, false);
    h.Step();
    EXPECT_EQ(DragAndDropItem::Dragged(), nullptr);
    EXPECT_EQ(items[0]->GetCell(), cells[1]);
}

TEST_F(DragDropTest, CancelledAndLockedItemsStayHome) {
    InputFeed::TouchDown(0, {150, 150});
    h.Step();
    // One move of 150 starts the drag and puts the finger over Cell1, yet the cancel must report
    // no target.
    InputFeed::TouchMove(0, {300, 150});
    h.Step();
    InputFeed::TouchCancel(0);
    h.Step();
    EXPECT_EQ(log, (Strings{"start Item0 from Cell0", "end Item0 from Cell0 at none back"}));
    EXPECT_EQ(items[0]->GetCell(), cells[0]);

    log.clear();
    items[0]->SetDraggable(false);
    h.Drag({150, 150}, {300, 150}, 4);
    // A locked item does not start a drag at all, so not even a start and a return are logged.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(items[0]->GetCell(), cells[0]);
}

TEST_F(DragDropTest, ListenersBoundToAnOwnerStopWithIt) {
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    DragAndDropItem::DragEnded().AddListener(owner, [&](const DragAndDropEvent&) { ++calls; });
    h.Drag({150, 150}, {300, 150}, 4);
    Destroy(owner);
    h.Step();
    // The first drag left the item in Cell1, so this one starts there. It raises a second end
    // event, which the destroyed owner's listener must not count.
    h.Drag({300, 150}, {150, 150}, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DragAndDropItem::DragEnded().ListenerCount(), 1);  // the fixture's own
}

}  // namespace
}  // namespace UITest
