#pragma once
// The merge table's view: a grid of drag-and-drop cells in rows of five and
// one unit icon per occupied cell.
//
// SetPlaceNum(num) rebuilds the grid: every icon, cell and row goes; the
// table gets rows x PlaceHeight + DefaultHeight high (rows = ceil(num / 5)),
// keeps its width and sits at (0, height / 2) in its parent, the background
// with it; rows are filled from the top with cells 0, 1, 2, ... (the last
// row may be short).
//
// Icons are pooled copies of the icon template, centred in their cell. The
// picture of a unit is the sprite named weapon + level (decimal) in the sheet
// SpriteSheetPath + that name. The name is built only from a known weapon
// member name (sword, spear, arrow, magic) and a level of 1 to 99: any other
// text or level shows no icon (logged) and loads nothing, so a saved text
// never reaches a resource path. Archers get the arrow frame, the others the
// sword frame.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Containers/MergeCellContainer.h"
#include "Client/Game/Containers/MergeObjectContainer.h"
#include "engine/core/object_template.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Containers {

class MergeTableContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MergeTableContainer, "Client.Game.Containers.MergeTableContainer")

public:
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;

    static constexpr int MaxHorizonPlaceCount = 5;
    static constexpr float BannerHeight = 150;
    static constexpr float DefaultHeight = 60;
    static constexpr float PlaceHeight = 100;
    static constexpr Engine::Color DraggingColor{1, 1, 1, 0.5f};
    static constexpr const char* SpriteSheetPath = "Merge/Sprites/MergeTableSprites/";

    std::function<void(Engine::Vector2)> onFieldDrop = [](Engine::Vector2) {};
    std::function<void(int)> onObjectTouched = [](int) {};

    // Scene data.
    Engine::Ref<Engine::RectTransform> tableRoot;
    Engine::Ref<Engine::RectTransform> backFrame;
    Template horizonLayerPrefab;
    Template mergePlacePrefab;
    Template mergeObjectPrefab;
    std::shared_ptr<Engine::Sprite> arrowFrameSprite;
    std::shared_ptr<Engine::Sprite> swordFrameSprite;

    std::vector<Engine::Ref<Engine::RectTransform>> horizonLayerList;
    std::vector<Engine::Ref<MergeCellContainer>> mergePlaceList;      // index = cell
    std::map<int, Engine::Ref<MergeObjectContainer>> mergeObjectList;  // by cell

    // The icon sprite's name, or nothing for a weapon that names no member
    // or a level outside 1..99.
    static std::optional<std::string> IconName(const std::string& weapon, int level);

    void Initialize() override;
    void SetPlaceNum(int num);
    // Whether an icon now stands in the cell (false: the cell already had
    // one, does not exist, or the unit has no icon name; logged).
    bool CreateObject(int index, const std::string& weapon, int level);
    void DeleteObject(int index);
    // The icon of startIndex now belongs to endIndex, centred in its cell.
    void MoveObject(int startIndex, int endIndex);
    // The icon of index back in its own cell, centred (after a drop the
    // rules refused but the drag placed it elsewhere).
    void ReturnObject(int index);
    void ObjectDragStart(int index);
    void ObjectDragEnd(int index);
    void ObjectFieldDrop(int index);
    void ObjectReturnFromField(int index);
    void SetObjectColor(int index, Engine::Color col);
    void _SetDragDrop(int index, bool active);
    void SetSpriteSheetName(const std::string& /*name*/) {}
    void OnFieldDrop(const Engine::PointerEventData& eventData);
    void _OnObjectTouchEnter(int index);

    MergeObjectContainer* GetObject(int index) const;
    MergeCellContainer* GetCell(int index) const;
    int PlaceCount() const { return static_cast<int>(mergePlaceList.size()); }

private:
    void ClearGrid();
    static void Centre(Engine::Transform* icon, Engine::Transform* cell);
};

}  // namespace Client::Game::Containers
