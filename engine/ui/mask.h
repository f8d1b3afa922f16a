#pragma once
// Masks: limit what the children of an object show and where they can be
// hit.
//
// Mask uses the shape of the graphic on its own object as a stencil: the
// children draw only where it covers (the renderer reads CanvasElement.masks)
// and are hit only inside its rect. With showMaskGraphic false the shape
// itself is not drawn. Without a graphic on its object a Mask does nothing.
//
// RectMask2D clips the children to its own rect (an axis-aligned screen
// rectangle): no stencil, no graphic needed.

#include "engine/core/component.h"

namespace Engine {

class Graphic;

class Mask : public Component {
    ENGINE_COMPONENT(Mask, "Engine.Mask")

public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    Graphic* MaskGraphic() const;  // the graphic on this object, or null
    bool MaskEnabled() const { return IsActiveAndEnabled() && MaskGraphic() != nullptr; }

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D, "Engine.RectMask2D")
};

}  // namespace Engine
