// The merge table in MergeBattleDemo: the grid and the save at start-up,
// drags played with the harness (moves, merges, refusals, drops over no
// cell) and restoring saved tables, damaged ones included.
#ifdef KANAGRID_DEBUG

#include "tests/merge/merge_fixture.h"

namespace MergeTest {
namespace {

using State = CharaData::State;

// Each case starts the game on its own store and compares the grid with the count saved there. No
// count and a count of 7 both end as 10 cells in two rows, while 12 is kept and gets a third,
// partly filled row of two. The table height follows the rows: 260 for two, 360 for three.
TEST_F(MergeDemo, TheGridHasRowsOfFiveAndTheSavedCellCount) {
    struct Case {
        int savedCount;   // -1: nothing saved
        int cells;
        std::vector<int> rows;
        float height;
    };
    for (const Case& c : {Case{-1, 10, {5, 5}, 260}, Case{7, 10, {5, 5}, 260}, Case{12, 12, {5, 5, 2}, 360}}) {
        SCOPED_TRACE(c.savedCount);
        // A new memory store has to come before the count is written and the game started again,
        // otherwise the count and table saved by the previous case would be what the start-up
        // finds.
        Engine::Prefs::UseMemory();
        if (c.savedCount >= 0) PlayerPrefsEx::SetInt("MergeCellNum", c.savedCount, true);
        Relaunch();
        EXPECT_EQ(table->PlaceCount(), c.cells);
        ASSERT_EQ(table->horizonLayerList.size(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(table->horizonLayerList[r]->GetGameObject()->GetComponentsInChildren<Client::Game::Containers::MergeCellContainer>().size(),
                      static_cast<std::size_t>(c.rows[r]));
        EXPECT_FLOAT_EQ(table->tableRoot->Size().y, c.height);
        EXPECT_FLOAT_EQ(demo->table->backFrame->Size().y, c.height);
        // The start-up writes the count it settled on back to the save, so the missing count and
        // the 7 both read 10 afterwards.
        EXPECT_EQ(PlayerPrefsEx::GetInt("MergeCellNum", 0), c.cells);
        const auto saved = Saved();
        ASSERT_EQ(saved.size(), static_cast<std::size_t>(c.cells));
        // An empty cell is still a record in the saved list, one that carries its own cell index,
        // so the list is as long as the grid.
        for (int i = 0; i < c.cells; ++i) EXPECT_EQ(saved[static_cast<std::size_t>(i)], CharaData(i));
        // Cells are numbered row by row from the top left.
        EXPECT_GT(CellPoint(0).y, CellPoint(5).y);
        EXPECT_LT(CellPoint(0).x, CellPoint(1).x);
        EXPECT_FLOAT_EQ(CellPoint(0).x, CellPoint(5).x);
    }
}

// Cells 0 and 1 sword 2, 2 spear 2, 3 sword 3, 4 and 5 sword 11.
class MergeDrags : public MergeDemo {
protected:
    // The save must be seeded before Launch, because the table is read at start-up. The layout
    // gives one pair that merges (0 and 1), a different weapon of the same level (2), the same
    // weapon at another level (3), a pair at the highest level (4 and 5) and four empty cells, 6
    // to 9.
    void SetUp() override {
        MergeDemo::SetUp();
        Seed(10, Table({Unit("sword", 2, 0), Unit("sword", 2, 1), Unit("spear", 2, 2), Unit("sword", 3, 3),
                        Unit("sword", 11, 4), Unit("sword", 11, 5)}));
        Launch();
    }
};

TEST_F(MergeDrags, AUnitDraggedOntoAnEmptyCellMovesWithItsBattleCharacter) {
    const int id = merge->charaDataList[0].uniqId;
    // The id ties a record to its battle character in FieldController, and a unit without one has
    // -1. Without this check the lookups below could be made with an id that names nobody.
    ASSERT_GT(id, 0);
    ASSERT_EQ(Allies(), 6);
    DragCell(0, 7);
    // The whole record is compared: weapon, level and id travel with the unit, but the place index
    // must become that of the new cell, 7.
    CharaData expected{"sword", 2, 7};
    expected.uniqId = id;
    EXPECT_EQ(merge->charaDataList[7], expected) << merge->charaDataList[7].ToString();
    EXPECT_EQ(merge->charaDataList[0], CharaData(0));
    const auto saved = Saved();
    EXPECT_EQ(saved[7].weapon, "sword");
    EXPECT_EQ(saved[7].uniqId, id);
    EXPECT_TRUE(saved[7].Is(State::Idle));
    EXPECT_EQ(saved[0], CharaData(0));
    EXPECT_EQ(IconAt(7), "sword2");
    EXPECT_EQ(IconAt(0), "");
    EXPECT_EQ(table->GetObject(7)->objectImage->GetColor(), Engine::Color::White);
    EXPECT_NE(FieldController::Instance()->GetActor(id), nullptr);
    EXPECT_EQ(Allies(), 6);
    // A start cell of -1 together with step Idle means that no drag is under way, the condition
    // from which the next one begins.
    EXPECT_EQ(merge->startCellIndex, -1);
    EXPECT_EQ(merge->step, MergeController::Step::Idle);
}

TEST_F(MergeDrags, TwoEqualUnitsMergeIntoOneOfTheNextLevel) {
    // Both ids are read before the drag, since the merge blanks the record of cell 0. The unit on
    // the end cell survives with its id and goes from level 2 to 3, while the dragged one loses
    // its battle character, so 6 allies become 5.
    const int moved = merge->charaDataList[0].uniqId;
    const int kept = merge->charaDataList[1].uniqId;
    DragCell(0, 1);
    EXPECT_EQ(merge->charaDataList[1].charaLevel, 3);
    EXPECT_EQ(merge->charaDataList[1].uniqId, kept);
    EXPECT_EQ(merge->charaDataList[0], CharaData(0));
    EXPECT_EQ(Units(Saved()), Units(merge->charaDataList));
    EXPECT_EQ(Saved()[1].charaLevel, 3);
    EXPECT_EQ(IconAt(1), "sword3");
    EXPECT_EQ(IconAt(0), "");
    EXPECT_EQ(FieldController::Instance()->GetActor(moved), nullptr);
    ASSERT_NE(FieldController::Instance()->GetActor(kept), nullptr);
    EXPECT_EQ(FieldController::Instance()->GetActor(kept)->charaModel.level, 3);
    EXPECT_EQ(FieldController::Instance()->GetActor(kept)->charaModel.weapon, "sword");
    EXPECT_EQ(Allies(), 5);
}

TEST_F(MergeDrags, DropsTheRulesRefuseChangeNothing) {
    struct Case {
        const char* what;
        int from, to;
    };
    // The cases share one running game without a new start, so each relies on the one before
    // having left the table as seeded.
    for (const Case& c : {Case{"sword 2 onto spear 2", 0, 2}, Case{"sword 2 onto sword 3", 0, 3},
                          Case{"sword 2 onto its own cell", 0, 0}, Case{"sword 11 onto sword 11 (no level 12)", 4, 5}}) {
        SCOPED_TRACE(c.what);
        const auto before = merge->charaDataList;
        // The stored text is compared as a whole, so a change to any field of any saved record
        // shows, not just to the two cells of the drag.
        const auto savedBefore = PlayerPrefsEx::GetString("CharaData");
        std::vector<std::string> icons;
        for (int i = 0; i < 10; ++i) icons.push_back(IconAt(i));
        DragCell(c.from, c.to);
        EXPECT_EQ(merge->charaDataList, before);
        EXPECT_EQ(PlayerPrefsEx::GetString("CharaData"), savedBefore);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(IconAt(i), icons[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(table->GetObject(c.from)->objectImage->GetColor(), Engine::Color::White);
        EXPECT_EQ(merge->startCellIndex, -1);
        EXPECT_EQ(Allies(), 6);
    }
}

TEST_F(MergeDrags, ADropOverNoCellLeavesTheIconWhiteInItsCell) {
    // The drag is played step by step instead of with DragCell, so that the controller can be
    // examined while the pointer is still down.
    Engine::Testing::Harness& harness = h;
    harness.Press(CellPoint(0));
    harness.Hover(CellPoint(0) + Engine::Vector2{20, 60});
    harness.Hover({320, 900});
    EXPECT_EQ(merge->step, MergeController::Step::Selecting);
    EXPECT_EQ(merge->startCellIndex, 0);
    // While it is dragged the icon still belongs to its start cell and is only drawn with the
    // alpha of DraggingColor. The release has to bring back white even though no cell receives the
    // drop.
    EXPECT_FLOAT_EQ(table->GetObject(0)->objectImage->GetColor().a, MergeTableContainer::DraggingColor.a);
    harness.Release({320, 900});   // over the field
    EXPECT_EQ(table->GetObject(0)->objectImage->GetColor(), Engine::Color::White);
    EXPECT_EQ(merge->startCellIndex, -1);
    EXPECT_EQ(merge->step, MergeController::Step::Idle);
    EXPECT_EQ(IconAt(0), "sword2");
    // The next drag works again.
    DragCell(0, 9);
    EXPECT_EQ(IconAt(9), "sword2");
}

TEST_F(MergeDrags, CreateCharaFillsOnlyEmptyCellsThatExist) {
    const auto before = merge->charaDataList;
    // Cells 0 and 5 are taken, -1 and 10 lie just outside the valid range 0 to 9. All four calls
    // must return false and leave the records alone.
    for (int cell : {0, 5, -1, 10}) EXPECT_FALSE(merge->CreateChara(cell, "spear", 1)) << cell;
    EXPECT_EQ(merge->charaDataList, before);
    EXPECT_EQ(merge->GetFreeSpaceList(), (std::vector<int>{6, 7, 8, 9}));
    ASSERT_TRUE(merge->CreateChara(6, "magic", 1));
    EXPECT_EQ(Saved()[6], (CharaData{"magic", 1, 6}));
    EXPECT_EQ(IconAt(6), "magic1");
    EXPECT_EQ(Allies(), 7);
    // The frame depends on the weapon: magic shares the sword frame, while arrow has its own.
    EXPECT_EQ(table->GetObject(6)->frameImage->GetSprite(), table->swordFrameSprite);
    ASSERT_TRUE(merge->CreateChara(7, "arrow", 1));
    EXPECT_EQ(table->GetObject(7)->frameImage->GetSprite(), table->arrowFrameSprite);
}

TEST_F(MergeDemo, SavedListsAreKeptCellByCellAndPaddedToTheCells) {
    struct Case {
        const char* what;
        int savedCount;
        std::vector<CharaData> list;
        int cells;
        std::vector<std::string> units;   // by cell, "" empty
        // Kept apart from cells because the two can differ: with 13 records and a saved count of
        // 10 the table grows to 13 cells so that the unit in cell 12 stays visible, yet the stored
        // count remains 10.
        int savedCountAfter;
    };
    const std::vector<CharaData> seven = [] {
        std::vector<CharaData> l;
        for (int i = 0; i < 7; ++i) l.emplace_back(i);
        l[2] = Unit("sword", 1, 2);
        l[5] = Unit("arrow", 3, 5);
        return l;
    }();
    std::vector<CharaData> thirteen = Table({Unit("spear", 4, 12)}, 13);
    // The position in the list decides, not the index inside the record. The unit stays in cell 4
    // and its index is corrected from 8 to 4, which the loop over mergePlaceIndex below confirms.
    std::vector<CharaData> misplaced = Table({});
    misplaced[4] = Unit("magic", 2, 8);   // says cell 8, stands at 4
    const std::vector<std::string> blank(10, "");
    // Works on a copy, so blank can be reused, and lengthens the list when the cell lies beyond
    // its end: cell 12 turns 10 entries into 13. Passing an empty unit for cell 11 merely
    // stretches the list to 12.
    auto with = [](std::vector<std::string> units, std::size_t cell, const char* unit) {
        if (units.size() <= cell) units.resize(cell + 1);
        units[cell] = unit;
        return units;
    };
    for (const Case& c : {
             Case{"a list of 7 holding 2 units", -1, seven, 10, with(with(blank, 2, "sword1"), 5, "arrow3"), 10},
             Case{"10 records, 12 cells", 12, Table({Unit("spear", 1, 9)}), 12,
                  with(with(blank, 9, "spear1"), 11, ""), 12},
             Case{"13 records, 10 cells", 10, thirteen, 13, with(blank, 12, "spear4"), 10},
             Case{"a record naming another cell", 10, misplaced, 10, with(blank, 4, "magic2"), 10},
         }) {
        SCOPED_TRACE(c.what);
        Engine::Prefs::UseMemory();
        Seed(c.savedCount, c.list);
        Relaunch();
        ASSERT_EQ(table->PlaceCount(), c.cells);
        EXPECT_EQ(Units(merge->charaDataList), c.units);
        EXPECT_EQ(Units(Saved()), c.units);
        for (std::size_t i = 0; i < merge->charaDataList.size(); ++i)
            EXPECT_EQ(merge->charaDataList[i].mergePlaceIndex, static_cast<int>(i));
        for (std::size_t i = 0; i < c.units.size(); ++i) EXPECT_EQ(IconAt(static_cast<int>(i)), c.units[i]) << i;
        EXPECT_EQ(PlayerPrefsEx::GetInt("MergeCellNum", 0), c.savedCountAfter);
        int units = 0;
        for (const auto& u : c.units) units += u.empty() ? 0 : 1;
        EXPECT_EQ(Allies(), units);
    }
}

TEST_F(MergeDemo, AUnitWithAnUnknownStateIsKeptUntouchedAndCantBeDragged) {
    std::vector<CharaData> list = Table({Unit("sword", 2, 0), Unit("sword", 2, 4)});
    list[3] = Unit("sword", 2, 3);
    // A state text that matches no known state makes GetState return no value. The record is then
    // neither empty nor idle, so its cell counts as occupied but the unit can't take part in play.
    list[3].state = "Foo";
    // A recognisable id: had the start-up or a later save given this record a new one, the 77
    // would be gone from the saved list at the end.
    list[3].uniqId = 77;
    Seed(10, list);
    Launch();
    EXPECT_EQ(IconAt(3), "sword2");
    EXPECT_FALSE(table->GetObject(3)->item->Draggable());
    EXPECT_EQ(Allies(), 2);   // it makes no battle character
    EXPECT_FALSE(merge->_CanPickUp(3));
    EXPECT_EQ(merge->GetFreeSpaceList(), (std::vector<int>{1, 2, 5, 6, 7, 8, 9}));
    DragCell(3, 1);   // can't be picked up
    // Both units are sword 2, so weapon and level would allow the merge and only the unknown state
    // stands in its way.
    DragCell(0, 3);   // not a merge partner
    EXPECT_FALSE(merge->CreateChara(3, "spear", 1));
    DragCell(4, 7);   // a move elsewhere saves the table with it
    EXPECT_EQ(IconAt(3), "sword2");
    EXPECT_EQ(IconAt(0), "sword2");
    EXPECT_EQ(IconAt(1), "");
    EXPECT_EQ(IconAt(7), "sword2");
    const auto saved = Saved();
    EXPECT_EQ(saved[3].state, "Foo");
    EXPECT_EQ(saved[3].uniqId, 77);
    EXPECT_EQ(saved[3].weapon, "sword");
}

TEST_F(MergeDemo, AWeaponTextThatNamesNoWeaponShowsNoIconAndLoadsNothing) {
    // Three units without a valid icon name, by weapon text, by letter case and by level, next to
    // one ordinary unit in cell 0 that shows the rest of the table still works.
    Seed(10, Table({Unit("../x", 1, 2), Unit("Sword", 1, 3), Unit("sword", 100, 4), Unit("sword", 1, 0)}));
    Launch();
    for (int cell : {2, 3, 4}) EXPECT_EQ(table->GetObject(cell), nullptr) << cell;
    EXPECT_EQ(IconAt(0), "sword1");
    // The missing icon alone wouldn't prove that nothing was requested, so the resource manager is
    // asked for the path each name would have given, and the log is searched as well.
    auto* resources = Client::Framework::Core::ResourceManager::Instance();
    for (const char* path : {"../x1", "Sword1", "sword100"})
        EXPECT_FALSE(resources->IsGet(std::string(MergeTableContainer::SpriteSheetPath) + path)) << path;
    EXPECT_TRUE(log.Contains("holds a unit with no icon"));
    EXPECT_FALSE(log.Contains("FileName:../x"));
    // No character record either: no ally, but the units stay.
    EXPECT_EQ(merge->charaDataList[2].uniqId, -1);
    EXPECT_EQ(Allies(), 1);
    EXPECT_EQ(Units(Saved())[2], "../x1");
    // A unit dropped on such a cell (no icon there) goes back to its own.
    DragCell(0, 2);
    EXPECT_EQ(IconAt(0), "sword1");
    EXPECT_EQ(Units(merge->charaDataList)[0], "sword1");
    EXPECT_EQ(Units(merge->charaDataList)[2], "../x1");
}

TEST_F(MergeDemo, AnUnreadableSavedTableIsKeptAsideOnceAndAFreshOneWritten) {
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::vector<CharaData> units = Table({Unit("sword", 5, 1)});
    // The first case writes to the store directly, past PlayerPrefsEx, so the value fails its
    // check. The other two are written through PlayerPrefsEx and fail later, on their content: one
    // breaks off in the middle of the JSON, the other holds an object where a list is expected.
    for (const Case& c : {
             Case{"failing check", [] { Engine::Prefs::Store().SetString("CharaData", "tampered"); }},
             Case{"not JSON", [] { PlayerPrefsEx::SetString("CharaData", PlayerPrefsEx::Serialize("[{\"weapon\":"), true); }},
             Case{"not a list", [] { PlayerPrefsEx::SetString("CharaData", PlayerPrefsEx::Serialize("{\"a\":1}"), true); }},
         }) {
        SCOPED_TRACE(c.what);
        Engine::Prefs::UseMemory();
        Seed(10, units);
        c.damage();
        // Taken from the raw store after the damage and before the start, because the start-up
        // replaces the value with a fresh table. The copy kept aside must equal this text exactly.
        const std::string stored = Engine::Prefs::Store().GetString("CharaData");
        // Cleared so that the message expected below can't be left over from an earlier case.
        log.Clear();
        Relaunch();
        EXPECT_EQ(Engine::Prefs::Store().GetString(MergeController::UnreadableKey), stored);
        EXPECT_TRUE(log.Contains("the saved table could not be read"));
        EXPECT_EQ(Units(Saved()), std::vector<std::string>(10, ""));
        // Once: a second damaged start keeps the first copy.
        Engine::Prefs::Store().SetString("CharaData", "again");
        Relaunch();
        EXPECT_EQ(Engine::Prefs::Store().GetString(MergeController::UnreadableKey), stored);
    }
}

TEST(MergeRecords, StatesAndIconNames) {
    EXPECT_EQ(CharaData(3).GetState(), State::Null);
    EXPECT_EQ((CharaData{"spear", 2, 1}).GetState(), State::Idle);
    // State texts must match exactly: a lower-case first letter or a trailing space is enough to
    // give no state.
    for (const char* text : {"", "idle", "Foo", "Idle "}) {
        CharaData d;
        d.state = text;
        EXPECT_FALSE(d.GetState().has_value()) << text;
    }
    CharaData d;
    d.SetState(State::Present);
    EXPECT_EQ(d.state, "Present");
    EXPECT_EQ((CharaData{"arrow", 4, 2}).ToString(), "weapon:arrow / level:4 / index:2 / state:Idle");
    struct Name {
        const char* weapon;
        int level;
        const char* name;   // "" none
    };
    // A name needs a weapon text that matches exactly, in lower case, and a level that is neither
    // 0 nor 100; 1 and 99 are accepted. Icon names thus reach well past level 11, where merging
    // stops.
    for (const Name& n : {Name{"sword", 1, "sword1"}, Name{"magic", 99, "magic99"}, Name{"arrow", 0, ""},
                          Name{"spear", 100, ""}, Name{"SWORD", 1, ""}, Name{"../x", 1, ""}, Name{"sword/", 1, ""}}) {
        const auto name = MergeTableContainer::IconName(n.weapon, n.level);
        EXPECT_EQ(name.value_or(""), n.name) << n.weapon << n.level;
    }
}

}  // namespace
}  // namespace MergeTest

#endif  // KANAGRID_DEBUG
