#pragma once
// A scroll view that snaps to whole pages.
//
// Pages are evenly spread over the normalised range: with n pages on an
// axis, page i lies at i / (n - 1) (a single page at 0). At the end of a
// drag each axis that scrolls and has pages takes the page nearest to the
// position (a half to the even page), clamped to the pages, the view starts
// easing there, and onEndDrag(hIndex, vIndex) runs. Between drags each frame
// moves the position toward the target by the fraction smooth x frame time
// (game time), and onto it once closer than 0.009. An axis that does not
// scroll, or has no pages, keeps its position.

#include <functional>

#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class ScrollSnapSelector : public Engine::ScrollRect {
    ENGINE_COMPONENT(ScrollSnapSelector, "ScrollSnapSelector")

public:
    std::function<void(int, int)> onEndDrag = [](int, int) {};
    int hIndex = 0, vIndex = 0;                  // current page per axis
    int horizontalPages = 0, verticalPages = 0;
    float smooth = 10;
    Engine::Vector2 targetPosition;             // normalised
    float hPerPage = 0, vPerPage = 0;           // normalised step between pages
    bool dragging = false;
    bool forcePositionUpdate = false;           // the next frame retargets to the current pages

    void Initialize(int horizonPageCount, int verticalPageCount, int starthIndex, int startvIndex);
    void SetPage(int hIndex, int vIndex);
    Engine::Vector2 GetSnapPosition() const;
    void UpdateIndex();

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

protected:
    void Update() override;
};
