/*
 * Keeps the merge table's records in step with the save, the icons of the table view and the
 * battle characters. Initialize loads the list, builds icons and characters from it and then
 * listens to the drag events, whose start and end handlers hand a selection on through step and
 * startCellIndex. CreateChara and _MoveMergeTable change charaDataList first, commit it, and touch
 * icons and characters only when the commit held; otherwise they put the old records back. The
 * list index is the cell number, and a record's uniqId is its link to its battle character.
 */
#include "Client/Game/Controllers/MergeController.h"

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Controllers/FieldController.h"
#include "Client/Game/Controllers/StageController.h"
#include "engine/core/json.h"
#include "engine/prefs/pref_transaction.h"
#include "engine/prefs/prefs.h"

namespace Client::Game::Controllers {

using Framework::Core::PlayerPrefsEx;
using State = CharaData::State;

// These texts are the stored keys, so a changed one would no longer find an existing save. A value
// other than MergeCellNum yields the CharaData key.
const char* MergeController::KeyName(SaveKey key) {
    return key == SaveKey::MergeCellNum ? "MergeCellNum" : "CharaData";
}

// Runs to its end once: initialized is set last, so a call without a view stops early and a later
// one can still do the work, while a repeat after success can't add the listeners twice.
void MergeController::Initialize(Containers::MergeTableContainer* view) {
    if (initialized) return;
    Engine::Log::Info("CharaController.Initialize");
    Instance();
    charaMaster = Framework::Dao::MasterManager::Get<Model::Master::CharaMaster>();
    mergeTableContainer = view;
    if (!view) {
        Engine::Log::Error("MergeController: no table view");
        return;
    }
    // The callbacks look the controller up through a Ref at each call, so one that fires when the
    // controller is gone does nothing.
    Engine::Ref<MergeController> self(this);
    view->onFieldDrop = [self](Engine::Vector2 p) {
        if (MergeController* c = self.Get()) c->_OnFieldDrop(p);
    };
    view->onObjectTouched = [self](int i) {
        if (MergeController* c = self.Get()) c->_OnObjectTouched(i);
    };
    view->Initialize();

    {
        Engine::PrefTransaction tx;   // the start-up writes commit together
        mergeCellNum = PlayerPrefsEx::GetInt(KeyName(SaveKey::MergeCellNum), 0);
        // A missing count reads as 0 and becomes 10, as does a stored 7; a stored 12 stays. This
        // has to come before RestoreList, which pads the list up to mergeCellNum.
        if (mergeCellNum <= StartCellCount) {
            mergeCellNum = StartCellCount;
            PlayerPrefsEx::SetInt(KeyName(SaveKey::MergeCellNum), mergeCellNum, true);
        }
        charaDataList = RestoreList();
        tx.Commit();
    }

    // The list can be longer than the cell count: 12 records with mergeCellNum 10 need 12 places.
    view->SetPlaceNum(static_cast<int>(charaDataList.size()));
    // Taken by reference because _CreateFieldChara writes the character's uniqId into the record;
    // on a copy the id would be lost, and a later merge could not reach the character.
    for (CharaData& record : charaDataList) {
        const auto state = record.GetState();
        if (state == State::Null) continue;
        const int cell = record.mergePlaceIndex;
        _CreateCharaContainer(cell, record.weapon, record.charaLevel);
        view->_SetDragDrop(cell, state == State::Idle);   // only Idle units are picked up
        if (state)
            _CreateFieldChara(record);
        else
            Engine::Log::Warning(fmt::format("MergeController: cell {} has a state that names none; kept as it is", cell));
    }

    Engine::DragAndDropItem::DragStarted().AddListener(this, [self](const Engine::DragAndDropEvent& e) {
        if (MergeController* c = self.Get()) c->_OnItemDragStartEvent(e);
    });
    Engine::DragAndDropItem::DragEnded().AddListener(this, [self](const Engine::DragAndDropEvent& e) {
        if (MergeController* c = self.Get()) c->_OnItemDragEndEvent(e);
    });
    step = Step::Idle;
    startCellIndex = -1;
    initialized = true;
}

std::vector<CharaData> MergeController::RestoreList() {
    const std::string key = KeyName(SaveKey::CharaData);
    std::vector<CharaData> list;
    // write tells whether the list differs from what is stored. It starts true when nothing is
    // stored yet, so a first run saves its padded table.
    bool write = !PlayerPrefsEx::HasKey(key);
    if (!write) {
        const std::string wrapped = PlayerPrefsEx::GetString(key);   // "" when its check fails
        const auto text = wrapped.empty() ? std::nullopt : PlayerPrefsEx::Deserialize(wrapped);
        std::string why = "the check failed";
        nlohmann::json json;
        if (text) json = Engine::Json::Parse(*text, &why);
        if (!text || !json.is_array() || !Framework::Core::ReadJson(json, list)) {
            if (text && !json.is_discarded()) why = "not a list of records";
            Engine::PrefStore& store = Engine::Prefs::Store();
            // Copied through the raw store, so the text is kept exactly as stored, and before
            // SetList below overwrites it. An earlier copy is not replaced.
            if (!store.HasKey(UnreadableKey)) store.SetString(UnreadableKey, store.GetString(key));
            Engine::Log::Error(fmt::format("MergeController: the saved table could not be read ({}); kept as {}, a fresh "
                                           "table is written",
                                           why, UnreadableKey));
            list.clear();
            write = true;
        }
    }
    // The position wins over the saved cell number: if records 3 and 5 both name cell 5, record 3
    // is set back to 3 and each cell has one record again.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].mergePlaceIndex == static_cast<int>(i)) continue;
        Engine::Log::Warning(fmt::format("MergeController: record {} named cell {}; it stays in cell {}", i,
                                         list[i].mergePlaceIndex, i));
        list[i].mergePlaceIndex = static_cast<int>(i);
        write = true;
    }
    // Pad to the cell count; a longer list keeps every record (the grid grows).
    while (static_cast<int>(list.size()) < mergeCellNum) {
        // The size before the insertion is the new record's cell: 8 records and 10 cells add cells
        // 8 and 9.
        list.emplace_back(static_cast<int>(list.size()));
        write = true;
    }
    if (write) PlayerPrefsEx::SetList(key, list, true);
    return list;
}

// The weapon and level aren't checked against the master here: a pair it doesn't know is still
// saved, and _CreateFieldChara then leaves the unit without a battle character.
bool MergeController::CreateChara(int cellIndex, const std::string& weapon, int level) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(charaDataList.size()) ||
        !charaDataList[static_cast<std::size_t>(cellIndex)].Is(State::Null)) {
        Engine::Log::Warning(fmt::format("MergeController.CreateChara: cell {} is not an empty cell; refused", cellIndex));
        return false;
    }
    CharaData& record = charaDataList[static_cast<std::size_t>(cellIndex)];
    // Kept to undo the change in memory when the commit fails, so that the cell is empty again.
    const CharaData before = record;
    record = CharaData(weapon, level, cellIndex);
    Engine::PrefTransaction tx;
    _SaveCharaList();
    if (!tx.Commit()) {
        record = before;
        return false;
    }
    _CreateCharaContainer(cellIndex, weapon, level);
    // record refers to the list's own element, so the uniqId set here stays with the cell. It is
    // assigned after the commit, so this call does not save it.
    _CreateFieldChara(record);
    return true;
}

std::vector<int> MergeController::GetFreeSpaceList() const {
    std::vector<int> free;
    for (const CharaData& record : charaDataList)
        if (record.Is(State::Null)) free.push_back(record.mergePlaceIndex);
    return free;
}

// Compares item pointers over the table's icons, because the drag events also report items that
// belong elsewhere.
int MergeController::CellOfItem(const Engine::DragAndDropItem* item) const {
    const Containers::MergeTableContainer* view = mergeTableContainer.Get();
    if (!item || !view) return -1;
    for (const auto& [cell, icon] : view->mergeObjectList)
        if (const Containers::MergeObjectContainer* o = icon.Get(); o && o->item.Get() == item) return cell;
    return -1;
}

void MergeController::_OnItemDragStartEvent(const Engine::DragAndDropEvent& e) {
    Engine::Log::Info("_OnItemDragStartEvent");
    if (step != Step::Idle) return;
    const auto* cell = e.sourceCell ? e.sourceCell->GetComponent<Containers::MergeCellContainer>() : nullptr;
    const int index = CellOfItem(e.item);
    // The icon's cell and the cell the drag came from must agree before a selection starts.
    if (!cell || index < 0 || cell->placeIndex != index) return;   // not one of the table's icons
    if (!_CanPickUp(index)) return;
    startCellIndex = index;
    // The view needs no null check: CellOfItem gives an index of 0 or more only when there is one.
    mergeTableContainer->ObjectDragStart(index);
    step = Step::Selecting;
    Engine::Log::Info("Start:" + std::to_string(index));
    Dump();
}

void MergeController::_OnItemDragEndEvent(const Engine::DragAndDropEvent& e) {
    if (step != Step::Selecting) return;
    const int start = startCellIndex;
    // Checked before step changes, so the end of a foreign drag leaves the selection open for its
    // own end event.
    if (CellOfItem(e.item) != start) return;   // another item's drag
    step = Step::Idle;
    Containers::MergeTableContainer* view = mergeTableContainer.Get();
    if (view) view->ObjectDragEnd(start);
    const auto* cell = e.targetCell ? e.targetCell->GetComponent<Containers::MergeCellContainer>() : nullptr;
    // A matching index isn't enough, as a cell of another table could carry the same placeIndex;
    // the view must return this very cell for it.
    if (!view || !cell || view->GetCell(cell->placeIndex) != cell) {
#ifdef KANAGRID_DEBUG
        Engine::Log::Info("_OnItemDragEndEvent:" + std::to_string(cell ? cell->placeIndex : -1));
#endif
        if (view) view->ReturnObject(start);
        startCellIndex = -1;
        Dump();
        return;
    }
    const int index = cell->placeIndex;
    Engine::Log::Info("End:" + std::to_string(index));
    // The result isn't needed: false covers a plain move as well as a refusal, and ReturnObject
    // runs after either.
    _MoveMergeTable(start, index);
    view->ReturnObject(start);   // still there: the drop was refused, wherever the drag left it
    startCellIndex = -1;
    Dump();
}

// With level 3 units of one weapon in cells 1 and 4, a drop from 1 on 4 leaves cell 1 empty and a
// level 4 unit in cell 4. Both the move and the merge change memory, commit, then update the view;
// a failed commit restores the whole list.
bool MergeController::_MoveMergeTable(int startIndex, int endIndex) {
    Engine::Log::Info(fmt::format("MoveMergeTable start:{} -> {}", startIndex, endIndex));
    const int count = static_cast<int>(charaDataList.size());
    if (startIndex == endIndex || startIndex < 0 || endIndex < 0 || startIndex >= count || endIndex >= count) return false;
    CharaData& from = charaDataList[static_cast<std::size_t>(startIndex)];
    CharaData& to = charaDataList[static_cast<std::size_t>(endIndex)];
    Engine::Log::Info("end CharaData : " + to.ToString());
    if (!from.Is(State::Idle)) return false;
    Containers::MergeTableContainer* view = mergeTableContainer.Get();
    const std::vector<CharaData> before = charaDataList;

    if (to.Is(State::Null)) {
        // A full copy, so uniqId goes along and the unit keeps its battle character.
        CharaData moved = from;
        moved.mergePlaceIndex = endIndex;
        moved.SetState(State::Idle);
        to = moved;
        from = CharaData(startIndex);
        Engine::PrefTransaction tx;
        _SaveCharaList();
        if (!tx.Commit()) {
            charaDataList = before;
            return false;
        }
        if (view) view->MoveObject(startIndex, endIndex);
        return false;
    }

    if (!to.Is(State::Idle) || to.weapon != from.weapon || to.charaLevel != from.charaLevel) return false;
    const int level = to.charaLevel + 1;
    // The next level must exist before anything is changed, so units of a weapon's highest level
    // can't merge.
    if (!charaMaster || !charaMaster->GetWeaponAndLevel(to.weapon, level)) {
        Engine::Log::Warning(fmt::format("MergeController: no character record of level {}; merge of cells {} and {} refused",
                                         level, startIndex, endIndex));
        return false;
    }
    // Copied before the start cell is emptied, because _DeleteFieldChara needs its uniqId
    // afterwards.
    const CharaData moved = from;
    to.charaLevel = level;
    from = CharaData(startIndex);
    Engine::PrefTransaction tx;
    _SaveCharaList();
    if (!tx.Commit()) {
        charaDataList = before;
        return false;
    }
    if (view) {
        view->DeleteObject(startIndex);
        view->DeleteObject(endIndex);
    }
    _CreateCharaContainer(endIndex, to.weapon, level);
    _DeleteFieldChara(moved);
    _LevelUpFieldChara(to);
    return true;
}

bool MergeController::_CanPickUp(int index) const {
    return index >= 0 && index < static_cast<int>(charaDataList.size()) &&
           charaDataList[static_cast<std::size_t>(index)].Is(State::Idle);
}

void MergeController::_OnObjectTouched(int index) { Engine::Log::Info("_OnObjectTouched:" + std::to_string(index)); }

CharaData MergeController::_GetCharaData(int i) const {
    if (i < 0 || i >= static_cast<int>(charaDataList.size())) return {};
    return charaDataList[static_cast<std::size_t>(i)];
}

// Changes memory only; saving is left to the caller. data.mergePlaceIndex has to equal i, since
// GetFreeSpaceList and _LevelUpFieldChara go by that field, not by the position.
void MergeController::_SetCharaData(int i, const CharaData& data) {
    if (i < 0 || i >= static_cast<int>(charaDataList.size())) return;
    charaDataList[static_cast<std::size_t>(i)] = data;
}

bool MergeController::_SaveCharaList() {
    PlayerPrefsEx::SetList(KeyName(SaveKey::CharaData), charaDataList, false);
    return Engine::Prefs::Store().Flush();
}

bool MergeController::_CreateCharaContainer(int i, const std::string& weapon, int level) {
    Containers::MergeTableContainer* view = mergeTableContainer.Get();
    return view && view->CreateObject(i, weapon, level);
}

void MergeController::_CreateFieldChara(CharaData& record) {
    const Model::Master::CharaModel* model =
        charaMaster ? charaMaster->GetWeaponAndLevel(record.weapon, record.charaLevel) : nullptr;
    if (!model) {
        // -1 marks a unit without a character: _DeleteFieldChara skips it, and _LevelUpFieldChara
        // tries again when another unit is merged into it.
        record.uniqId = -1;
        Engine::Log::Warning(fmt::format("MergeController: no character record for the unit of cell {} (level {}); it "
                                         "gets no battle character",
                                         record.mergePlaceIndex, record.charaLevel));
        return;
    }
    const int stage = StageController::Instance()->currentStageIndex;
    Engine::Log::Info(fmt::format("CreateSelfActor id={} / weapon:{} / level:{} / stageIndex:{}", model->id, model->weapon,
                                  model->level, stage));
    record.uniqId = FieldController::Instance()->CreateSelfActor(*model, stage);
}

void MergeController::_DeleteFieldChara(const CharaData& record) {
    if (record.uniqId > 0) FieldController::Instance()->DeleteChara(record.uniqId);
}

void MergeController::_LevelUpFieldChara(const CharaData& record) {
    if (record.uniqId <= 0) {
        // Looked up in the list because record is const here and the new uniqId must land in the
        // stored element. mergePlaceIndex has to be a valid index.
        CharaData& own = charaDataList[static_cast<std::size_t>(record.mergePlaceIndex)];
        _CreateFieldChara(own);   // it had no character: it gets one now
        return;
    }
    const Model::Master::CharaModel* model =
        charaMaster ? charaMaster->GetWeaponAndLevel(record.weapon, record.charaLevel) : nullptr;
    // The character stays and only takes over the new level's record, so its uniqId needs no
    // change.
    if (model) FieldController::Instance()->CharaActorUpdateModel(record.uniqId, *model);
}

void MergeController::Dump() const {
    if (!Engine::Log::Enabled()) return;
    for (std::size_t i = 0; i < charaDataList.size(); ++i)
        Engine::Log::Info(std::to_string(i) + " : " + charaDataList[i].ToString());
}

}  // namespace Client::Game::Controllers
