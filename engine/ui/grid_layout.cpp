/*
 * Places an element's active RectTransform children in a centred grid and can fit the element's
 * height to the rows. Enabling the component adds it to UIWorld's layout list and disabling
 * removes it. Apply may run repeatedly: it compares values before writing them, so a settled grid
 * causes no further changes.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/internal/ui_world.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

void GridLayout::Apply() {
    auto* rect = GetGameObject()->GetTransformAs<RectTransform>();
    if (!rect) return;
    const int perRow = std::max(1, columns);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < rect->ChildCount(); ++i)
        if (auto* r = dynamic_cast<RectTransform*>(rect->GetChild(i)); r && r->GetGameObject()->ActiveSelf())
            cells.push_back(r);
    // Rounds up, so a part-filled row counts: 7 cells at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + perRow - 1) / perRow;
    if (fitHeight) {
        const float height = top + bottom + static_cast<float>(rows) * cellSize.y +
                             static_cast<float>(std::max(0, rows - 1)) * spacing.y;
        if (std::fabs(rect->GetRect().height - height) > 1e-4f)
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
    // Counts full rows even when there are fewer cells, so a short row starts at the left column
    // instead of being centred.
    const float gridWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    const float left = (rect->GetRect().width - gridWidth) / 2;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(i) / perRow;
        const int column = static_cast<int>(i) % perRow;
        RectTransform* cell = cells[i];
        if (cell->AnchorMin() != Vector2{0, 1} || cell->AnchorMax() != Vector2{0, 1}) cell->SetAnchors({0, 1}, {0, 1});
        if (cell->Pivot() != Vector2{0.5f, 0.5f}) cell->SetPivot({0.5f, 0.5f});
        if (cell->SizeDelta() != cellSize) cell->SetSizeDelta(cellSize);
        // The cell's centre, measured from the parent's top-left corner, hence the negative y.
        // With cells of 100, spacing 10, left 40 and top 0, row 1, column 1 lands at (200, -160).
        const Vector2 at{left + static_cast<float>(column) * (cellSize.x + spacing.x) + cellSize.x / 2,
                         -(top + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y / 2)};
        if (cell->AnchoredPosition() != at) cell->SetAnchoredPosition(at);
    }
}

void GridLayout::OnEnable() { Detail::UIWorld::Add(Detail::UIWorld::Get().layouts, this); }

void GridLayout::OnDisable() {
    if (auto* w = Detail::UIWorld::Find()) Detail::UIWorld::Remove(w->layouts, this);
}

}  // namespace Engine
