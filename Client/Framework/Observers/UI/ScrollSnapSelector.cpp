/*
 * Eases a scroll view toward a target position derived from the current page indices. Initialize
 * and SetPage set the indices directly, while the end of a drag derives them from where the view
 * was left. Each of these then recomputes targetPosition, which Update approaches whenever no drag
 * is in progress. Changing an index alone moves nothing until the target is recomputed, which
 * forcePositionUpdate requests.
 */
#include "Client/Framework/Observers/UI/ScrollSnapSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace {

// The step between pages; 0 for a single page (or none).
float PerPage(int pages) { return pages > 1 ? 1.0f / static_cast<float>(pages - 1) : 0.0f; }

// The page nearest to position (a half to the even page), within 0..pages-1.
int NearestPage(float position, float perPage, int pages) {
    // A step of 0 means at most one page, so this also avoids dividing by zero.
    if (!(perPage > 0)) return 0;
    // With 5 pages the step is 0.25: position 0.6 gives 2.4 and so page 2, while 0.375 gives 1.5
    // and also page 2.
    const float page = std::nearbyint(position / perPage);   // the default rounding: halves to even
    if (!(page > 0)) return 0;
    return static_cast<int>(std::min(page, static_cast<float>(pages - 1)));
}

}  // namespace

void ScrollSnapSelector::Initialize(int horizonPageCount, int verticalPageCount, int starthIndex, int startvIndex) {
    horizontalPages = horizonPageCount;
    verticalPages = verticalPageCount;
    hIndex = starthIndex;
    vIndex = startvIndex;
    hPerPage = PerPage(horizonPageCount);
    vPerPage = PerPage(verticalPageCount);
    // GetSnapPosition reads the steps and indices, so they must be set first.
    targetPosition = GetSnapPosition();
}

void ScrollSnapSelector::SetPage(int h, int v) {
    hIndex = h;
    vIndex = v;
    targetPosition = GetSnapPosition();
}

Engine::Vector2 ScrollSnapSelector::GetSnapPosition() const {
    // Starting from the current position leaves an axis without paging where it is.
    Engine::Vector2 p = NormalizedPosition();
    if (Horizontal() && horizontalPages > 0) p.x = hPerPage * static_cast<float>(hIndex);
    if (Vertical() && verticalPages > 0) p.y = vPerPage * static_cast<float>(vIndex);
    return p;
}

void ScrollSnapSelector::UpdateIndex() {
    const Engine::Vector2 p = NormalizedPosition();
    if (Horizontal() && horizontalPages > 0) hIndex = NearestPage(p.x, hPerPage, horizontalPages);
    if (Vertical() && verticalPages > 0) vIndex = NearestPage(p.y, vPerPage, verticalPages);
}

void ScrollSnapSelector::OnBeginDrag(Engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    dragging = true;
}

void ScrollSnapSelector::OnEndDrag(Engine::PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    UpdateIndex();
    // The indices must be updated first, or the view would ease back to the page it had before the
    // drag.
    targetPosition = GetSnapPosition();
    dragging = false;
    if (onEndDrag) onEndDrag(hIndex, vIndex);
}

void ScrollSnapSelector::Update() {
    const Engine::Vector2 position = NormalizedPosition();
    if (!dragging && position != targetPosition) {
        Engine::Vector2 next = Engine::Vector2::Lerp(position, targetPosition, smooth * Engine::Time::DeltaTime());
        // Lerp covers only a fraction of the remaining distance, so this final jump ends the
        // easing.
        if (Engine::Vector2::Distance(next, targetPosition) < 0.009f) next = targetPosition;
        SetNormalizedPosition(next);
    }
    // Handled after the move, so the new target takes effect from the next frame.
    if (forcePositionUpdate) {
        forcePositionUpdate = false;
        targetPosition = GetSnapPosition();
    }
}
