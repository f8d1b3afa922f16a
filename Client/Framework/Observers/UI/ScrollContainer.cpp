/*
 * Turns an item index into a scroll position and applies it after a short delay.
 */
#include "Client/Framework/Observers/UI/ScrollContainer.h"

#include "Client/Framework/Vender/CoroutineCommon.h"
#include "engine/math/mathf.h"

namespace Client::Framework::Observerss::UI {

float ScrollContainer::ItemPosition(int index) const {
    const Engine::RectTransform* content = rootContents.Get();
    if (!content) return 1;
    const Engine::Vector2 size = content->Size();
    const float length = 2 * (virtical ? size.y : size.x);
    const auto n = static_cast<float>(content->GetGameObject()->Children().size());
    if (!(length > 0) || n == 0) return 1;
    // With a height of 400 and 10 children, L is 800 and each index adds 95, so index 4 gives 380
    // / 800 = 0.475 and a position of 0.525.
    const float b = (length / n + 15) * static_cast<float>(index) / length;
    if (!(b >= 0 && b <= 1)) return 1;
    return Engine::Mathf::Clamp01(1 - b);
}

void ScrollContainer::SetItemPosition(int index) {
    Vender::CoroutineCommon::CallWaitForSeconds(this, 0.2f, [this, index] {
        // The position is worked out after the wait, so it uses the content's size and children at
        // that moment.
        if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(ItemPosition(index));
    });
}

}  // namespace Client::Framework::Observerss::UI
