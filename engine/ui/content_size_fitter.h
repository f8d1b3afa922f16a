#pragma once
// Content size fitters: an element's rect follows the preferred size of the
// text on its object, along the axes asked for, before the next draw (and on
// Canvas::ForceUpdateCanvases). Width is fitted before height, so a wrapped
// text's height is measured at its fitted width. Without a text on the
// object nothing changes.

#include "engine/core/component.h"

namespace Engine {

class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter, "Engine.ContentSizeFitter")

public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Fits now.
    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
