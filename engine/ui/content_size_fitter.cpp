#include "engine/ui/content_size_fitter.h"

#include <cmath>

#include "engine/ui/internal/ui_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

void ContentSizeFitter::Fit() {
    auto* rt = GetGameObject()->GetTransformAs<RectTransform>();
    const Text* text = GetComponent<Text>();
    if (!rt || !text) return;
    // Only a real change is written: each write moves the element (and so
    // counts as a transform change for everything that watches those).
    const auto fit = [&](RectTransform::Axis axis, float preferred) {
        const int i = axis == RectTransform::Axis::Horizontal ? 0 : 1;
        if (std::fabs(rt->GetRect().size()[i] - preferred) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, preferred);
    };
    if (horizontalFit == FitMode::PreferredSize) fit(RectTransform::Axis::Horizontal, text->PreferredWidth());
    if (verticalFit == FitMode::PreferredSize) fit(RectTransform::Axis::Vertical, text->PreferredHeight());
}

void ContentSizeFitter::OnEnable() { Detail::UIWorld::Add(Detail::UIWorld::Get().fitters, this); }

void ContentSizeFitter::OnDisable() {
    if (auto* w = Detail::UIWorld::Find()) Detail::UIWorld::Remove(w->fitters, this);
}

}  // namespace Engine
