#pragma once
// The merge table's records and rules: one CharaData per cell, saved under
// "CharaData" (a guarded list) with the cell count under "MergeCellNum".
// Every unit on the table also fights as an ally on the battle field.
//
// Drags: a drag of one of the table's icons from a cell in state Idle starts
// a selection (the icon faded); its end, over any cell, applies the rule:
//   end cell empty             the unit moves there, its battle character
//                              kept; the start cell empties
//   end cell an Idle unit of   merge: the end unit's level + 1, the start
//   the same weapon and level  cell empties, the moved unit's character is
//                              deleted and the end's gets the new level's
//                              record; refused when the table has no record
//                              of that level
//   otherwise (its own cell    nothing changes
//   included)
// Whatever the outcome the dragged icon is white again and startCellIndex
// is -1, also for a drop over no cell. Drags of other items are ignored.
//
// Every change of the save is one save transaction: the start-up writes, a
// creation, a move, a merge. A caller that pays for a unit opens its own
// transaction around CreateChara and the spend, so both commit together.
//
// Restoring (Initialize): each saved record keeps its list position as its
// cell (a differing mergePlaceIndex is logged and corrected); the list is
// padded with empty records to the cell count; a list longer than the cells
// grows the grid ("MergeCellNum" stays). A stored list that can't be read
// (failing check, not a list of records) is copied once, as stored, to
// "CharaData_Unreadable" and logged before a fresh table is written. A
// record whose state text names no state is kept as it is: it shows its
// icon, can't be dragged, makes no battle character and is never written
// over. A unit whose weapon and level have no character record gets no
// battle character (uniqId -1, logged) but stays on the table.

#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Containers/MergeTableContainer.h"
#include "Client/Game/Controllers/CharaData.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "engine/ui/drag_drop.h"

namespace Client::Game::Controllers {

class MergeController : public Framework::Core::SceneSingleton<MergeController> {
    ENGINE_COMPONENT(MergeController, "Client.Game.Controllers.MergeController")

public:
    enum class Step { Idle = 0, Selecting = 1, Pause = 2 };
    enum class SaveKey { MergeCellNum = 0, CharaData = 1 };   // the member name is the key
    static const char* KeyName(SaveKey key);
    static constexpr const char* UnreadableKey = "CharaData_Unreadable";

    static constexpr int StartCellCount = 10;

    Engine::Ref<Containers::MergeTableContainer> mergeTableContainer;
    std::vector<CharaData> charaDataList;
    bool initialized = false;
    int mergeCellNum = 0;
    int startCellIndex = -1;
    Step step = Step::Idle;
    Model::Master::CharaMaster* charaMaster = nullptr;

    using Framework::Core::SceneSingleton<MergeController>::Initialize;
    void Initialize(Containers::MergeTableContainer* view);

    // False (nothing changes) for a cell that does not exist or is not empty.
    bool CreateChara(int cellIndex, const std::string& weapon, int level);
    std::vector<int> GetFreeSpaceList() const;

    void _OnItemDragStartEvent(const Engine::DragAndDropEvent& e);
    void _OnItemDragEndEvent(const Engine::DragAndDropEvent& e);
    // True only for a merge.
    bool _MoveMergeTable(int startIndex, int endIndex);
    bool _CanPickUp(int index) const;
    void _OnObjectTouched(int index);
    void _OnFieldDrop(Engine::Vector2 /*position*/) {}
    // A copy of the record; an empty record for a cell that does not exist.
    CharaData _GetCharaData(int i) const;
    void _SetCharaData(int i, const CharaData& data);
    // Stores the list under "CharaData" and flushes (inside any open save
    // transaction: with its commit). Whether the commit held.
    bool _SaveCharaList();
    bool _CreateCharaContainer(int i, const std::string& weapon, int level);
    void _CreateFieldChara(CharaData& record);
    void _DeleteFieldChara(const CharaData& record);
    void _LevelUpFieldChara(const CharaData& record);
    void Dump() const;

private:
    // The cell of a drag's item, or -1 when it is none of the table's icons.
    int CellOfItem(const Engine::DragAndDropItem* item) const;
    std::vector<CharaData> RestoreList();
};

}  // namespace Client::Game::Controllers
