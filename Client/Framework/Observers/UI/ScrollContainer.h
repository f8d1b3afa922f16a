#pragma once
// Scrolls a list so that one item comes into view.
//
// SetItemPosition(index), 0.2 s of game time later (skipped once the
// container is gone): with L = 2 x the content's height (virtical) or width
// and n its number of children, b = (L / n + 15) x index / L; the scroll
// view's vertical normalised position becomes 1 - b, or 1 (the top) when L
// is 0 or less, there are no children, or b lies outside 0..1. The vertical
// position is set for either setting of virtical.

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Client::Framework::Observerss::UI {

class ScrollContainer : public Core::SystemBehaviour {
    ENGINE_COMPONENT(ScrollContainer, "Client.Framework.Observerss.UI.ScrollContainer")

public:
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> rootContents;
    bool virtical = true;

    void SetItemPosition(int index);
    // The position SetItemPosition(index) sets, from the content as it is now.
    float ItemPosition(int index) const;
};

}  // namespace Client::Framework::Observerss::UI
