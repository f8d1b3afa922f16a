/*
 * Lays out a grid of cells and keeps at most one unit icon in each. SetPlaceNum builds the rows
 * and cells and must come before CreateObject, which needs an existing cell as the icon's parent.
 * mergePlaceList is indexed by cell number, while mergeObjectList maps a cell number to its icon;
 * creating and moving keep the map, the icon's parent and its cellIndex in agreement. The drag
 * calls change only tint and draggability, and touches and field drops are handed to callbacks.
 */
#include "Client/Game/Containers/MergeTableContainer.h"

#include <fmt/format.h>

#include <array>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "engine/core/log.h"

namespace Client::Game::Containers {

namespace {
constexpr std::array<const char*, 4> kWeaponNames{"sword", "spear", "arrow", "magic"};
constexpr int kMaxIconLevel = 99;
}  // namespace

// Joins weapon and level, so "spear" at 12 gives "spear12". Only the four listed names and levels
// 1 to 99 pass, so no other text reaches the sheet path in CreateObject.
std::optional<std::string> MergeTableContainer::IconName(const std::string& weapon, int level) {
    if (level < 1 || level > kMaxIconLevel) return std::nullopt;
    for (const char* name : kWeaponNames)
        if (weapon == name) return std::string(name) + std::to_string(level);
    return std::nullopt;
}

void MergeTableContainer::Initialize() { Engine::Log::Info("MergeTableContainer.Inititalize"); }

void MergeTableContainer::ClearGrid() {
    // Icons return to the pool before their cells are destroyed, because they are children of
    // those cells and could be destroyed with them.
    for (auto& [index, icon] : mergeObjectList)
        if (MergeObjectContainer* o = icon.Get()) Framework::Pools::ObjectPool::Instance()->DestroyPool(o->GetGameObject());
    mergeObjectList.clear();
    for (auto& cell : mergePlaceList)
        if (MergeCellContainer* c = cell.Get()) Engine::Destroy(c->GetGameObject());
    mergePlaceList.clear();
    for (auto& row : horizonLayerList)
        if (Engine::RectTransform* r = row.Get()) Engine::Destroy(r->GetGameObject());
    horizonLayerList.clear();
}

void MergeTableContainer::SetPlaceNum(int num) {
    // This removes the units as well, so the caller has to create the icons again after a change
    // of size.
    ClearGrid();
    Engine::RectTransform* table = tableRoot.Get();
    if (!table) {
        Engine::Log::Error("MergeTableContainer: no table root");
        return;
    }
    num = std::max(num, 0);
    // Rounds up: one cell more than a full row needs two rows, and 0 cells need none.
    const int rows = (num + MaxHorizonPlaceCount - 1) / MaxHorizonPlaceCount;
    const float height = static_cast<float>(rows) * PlaceHeight + DefaultHeight;
    table->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    table->SetAnchoredPosition({0, height / 2});
    // The frame copies the table's size and position, so this has to follow the calls that set
    // them.
    if (Engine::RectTransform* back = backFrame.Get()) {
        back->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, table->Size().x);
        back->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
        back->SetAnchoredPosition(table->AnchoredPosition());
    }
    int index = 0;
    for (int r = 0; r < rows; ++r) {
        Engine::GameObject* rowObject = horizonLayerPrefab ? horizonLayerPrefab->Instantiate(table) : nullptr;
        auto* row = rowObject ? rowObject->GetTransformAs<Engine::RectTransform>() : nullptr;
        if (!row) {
            Engine::Log::Error("MergeTableContainer: the row template makes no rect");
            if (rowObject) Engine::Destroy(rowObject);
            return;
        }
        // A band across the table, PlaceHeight high, rows from the top.
        row->SetAnchors({0, 1}, {1, 1});
        // With the pivot on the top edge, the offset below runs from the table's top to the row's
        // top.
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({0, PlaceHeight});
        // Half of DefaultHeight stays free above the first row and the other half below the last.
        row->SetAnchoredPosition({0, -(DefaultHeight / 2 + static_cast<float>(r) * PlaceHeight)});
        // Listed before its cells are made, so if one of them fails the next ClearGrid still finds
        // the row.
        horizonLayerList.emplace_back(row);
        for (int c = 0; c < MaxHorizonPlaceCount && index < num; ++c, ++index) {
            Engine::GameObject* cellObject = mergePlacePrefab ? mergePlacePrefab->Instantiate(row) : nullptr;
            auto* cell = cellObject ? cellObject->GetComponent<MergeCellContainer>() : nullptr;
            auto* rect = cellObject ? cellObject->GetTransformAs<Engine::RectTransform>() : nullptr;
            if (!cell || !rect) {
                Engine::Log::Error("MergeTableContainer: the cell template makes no MergeCellContainer");
                if (cellObject) Engine::Destroy(cellObject);
                return;
            }
            // The middle of each of the equal columns: with four they would lie at 0.125, 0.375,
            // 0.625 and 0.875. A shorter last row keeps the same columns and fills from the left.
            const float x = (static_cast<float>(c) + 0.5f) / MaxHorizonPlaceCount;
            rect->SetAnchors({x, 0.5f}, {x, 0.5f});
            rect->SetAnchoredPosition({0, 0});
            cellObject->SetName("MergeCell" + std::to_string(index));
            // The index equals the cell's position in mergePlaceList, which GetCell relies on.
            cell->Initialize(index);
            mergePlaceList.emplace_back(cell);
        }
    }
}

MergeObjectContainer* MergeTableContainer::GetObject(int index) const {
    const auto it = mergeObjectList.find(index);
    // Null means either no entry or an entry whose icon is gone.
    return it == mergeObjectList.end() ? nullptr : it->second.Get();
}

MergeCellContainer* MergeTableContainer::GetCell(int index) const {
    if (index < 0 || index >= PlaceCount()) return nullptr;
    return mergePlaceList[static_cast<std::size_t>(index)].Get();
}

void MergeTableContainer::Centre(Engine::Transform* icon, Engine::Transform* cell) {
    // Everything local is set anew, since a pooled or dragged icon may bring its earlier offset,
    // scale or rotation along.
    icon->SetParent(cell, false);
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(icon)) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    } else {
        icon->SetLocalPosition({0, 0, 0});
    }
    icon->SetLocalScale({1, 1, 1});
    icon->SetLocalRotation(Engine::Quaternion::Identity());
}

bool MergeTableContainer::CreateObject(int index, const std::string& weapon, int level) {
    // An occupied cell keeps its unit, and the call reports false.
    if (GetObject(index)) return false;
    MergeCellContainer* cell = GetCell(index);
    if (!cell) {
        Engine::Log::Warning(fmt::format("MergeTableContainer: no cell {}", index));
        return false;
    }
    const auto name = IconName(weapon, level);
    if (!name) {
        // The save's text is never shown whole: it may be anything.
        Engine::Log::Error(fmt::format("MergeTableContainer: cell {} holds a unit with no icon (level {})", index, level));
        return false;
    }
    Engine::Log::Info("FileName:" + *name);
    auto* resources = Framework::Core::ResourceManager::Instance();
    const std::string sheet = std::string(SpriteSheetPath) + *name;
    // Loaded before GetSprite asks for the picture below. Sheet and sprite share the name:
    // "arrow3" is looked up in the sheet at SpriteSheetPath + "arrow3".
    resources->LoadSpriteSheets({sheet});
    auto* pool = Framework::Pools::ObjectPool::Instance();
    Engine::GameObject* go = pool->CreateGameObject(mergeObjectPrefab);
    auto* icon = go ? go->GetComponent<MergeObjectContainer>() : nullptr;
    if (!icon) {
        Engine::Log::Error("MergeTableContainer: the icon template makes no MergeObjectContainer");
        if (go) pool->DestroyPool(go);
        return false;
    }
    Centre(go->GetTransform(), cell->GetTransform());
    Engine::Ref<MergeTableContainer> self(this);
    // Only the arrow has its own frame; sword, spear and magic share the other one.
    icon->Initialize(index, resources->GetSprite(sheet, *name), weapon == "arrow" ? arrowFrameSprite : swordFrameSprite,
                     [self](int i) {
                         // The icon belongs to the pool and may outlast this table, so its
                         // callback tests a Ref.
                         if (MergeTableContainer* table = self.Get()) table->_OnObjectTouchEnter(i);
                     });
    // A reused icon may still have the dragging tint and a locked drag, and Initialize resets
    // neither.
    icon->SetColor(Engine::Color::White);
    icon->SetDragDrop(true);
    // Also replaces an entry whose icon is gone, which the check at the top lets through.
    mergeObjectList[index] = icon;
    return true;
}

void MergeTableContainer::DeleteObject(int index) {
    const auto it = mergeObjectList.find(index);
    if (it == mergeObjectList.end()) return;
    if (MergeObjectContainer* icon = it->second.Get()) Framework::Pools::ObjectPool::Instance()->DestroyPool(icon->GetGameObject());
    // Erased even when the icon itself is already gone.
    mergeObjectList.erase(it);
}

void MergeTableContainer::MoveObject(int startIndex, int endIndex) {
    MergeObjectContainer* icon = GetObject(startIndex);
    MergeCellContainer* cell = GetCell(endIndex);
    // An occupied target is refused, which also covers equal indexes, as the cell then holds the
    // icon itself.
    if (!icon || !cell || GetObject(endIndex)) return;
    mergeObjectList.erase(startIndex);
    Centre(icon->GetTransform(), cell->GetTransform());
    // Has to follow the map, because a touch reports this index.
    icon->cellIndex = endIndex;
    mergeObjectList[endIndex] = icon;
}

void MergeTableContainer::ReturnObject(int index) {
    MergeObjectContainer* icon = GetObject(index);
    MergeCellContainer* cell = GetCell(index);
    // Only an icon that now has another parent is put back; one still under its own cell is left
    // as it is.
    if (icon && cell && icon->GetTransform()->Parent() != cell->GetTransform()) Centre(icon->GetTransform(), cell->GetTransform());
}

void MergeTableContainer::ObjectDragStart(int index) { SetObjectColor(index, DraggingColor); }
void MergeTableContainer::ObjectDragEnd(int index) { SetObjectColor(index, Engine::Color::White); }

// The icon stays in its cell while the unit is on the field, tinted as in a drag and locked;
// ObjectReturnFromField undoes both.
void MergeTableContainer::ObjectFieldDrop(int index) {
    SetObjectColor(index, DraggingColor);
    _SetDragDrop(index, false);
}

void MergeTableContainer::ObjectReturnFromField(int index) {
    SetObjectColor(index, Engine::Color::White);
    _SetDragDrop(index, true);
}

void MergeTableContainer::SetObjectColor(int index, Engine::Color col) {
    // A cell without an icon is skipped, so the drag calls accept any index.
    if (MergeObjectContainer* icon = GetObject(index)) icon->SetColor(col);
}

void MergeTableContainer::_SetDragDrop(int index, bool active) {
    if (MergeObjectContainer* icon = GetObject(index)) icon->SetDragDrop(active);
}

void MergeTableContainer::OnFieldDrop(const Engine::PointerEventData& eventData) {
    // Hands on the pointer position as the event gives it, with no conversion to table
    // coordinates.
    if (auto drop = onFieldDrop) drop(eventData.position);
}

void MergeTableContainer::_OnObjectTouchEnter(int index) {
    if (auto touched = onObjectTouched) touched(index);
}

}  // namespace Client::Game::Containers
