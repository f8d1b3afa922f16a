#pragma once
// Canvases: the roots of UI trees, drawn in screen space over everything
// else.
//
// A root canvas (no enabled canvas above it) covers the game view: its
// RectTransform is the screen size divided by the scale factor, centred on
// the screen, scaled by the scale factor, so world units are screen pixels
// (origin bottom-left, y up). A CanvasScaler on the same object sets the
// scale factor; without one SetScaleFactor does. The layout follows the
// screen at each frame's input and render steps, on enable, and on
// ForceUpdateCanvases.
//
// Draw order: root canvases by sorting order (lower first), then by
// hierarchy order; a nested canvas with override sorting is drawn on its own
// by its own sorting order, otherwise it is part of its parent canvas.
// Within a canvas graphics draw depth first in hierarchy order, so later
// siblings are on top.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/rect.h"

namespace Engine {

class Graphic;
class RectTransform;
namespace Detail {
class UIWorld;
}

// One graphic of a canvas in draw order, with what it inherits from above.
struct CanvasElement {
    Graphic* graphic = nullptr;
    int depth = 0;                       // draw index within its canvas
    float alpha = 1;                     // product of the canvas groups' alphas
    bool interactable = true;            // every canvas group above allows interaction
    bool blocksRaycasts = true;          // every canvas group above blocks raycasts
    bool clipped = false;                // a RectMask2D above: draw only inside clipRect
    Rect clipRect;                       // screen rectangle
    std::vector<const Graphic*> masks;   // stencil masks above (their graphics), outermost first
    bool isMask = false;                 // this graphic is a Mask's shape
    bool visible = true;                 // false for a mask shape hidden by showMaskGraphic
};

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, "Engine.Canvas")

public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    // The root canvas's factor (a nested canvas answers its root's).
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    RectTransform* GetRectTransform() const;
    // Root canvases and nested ones with override sorting draw on their own.
    bool DrawsOnItsOwn() const { return IsRootCanvas() || overrideSorting_; }

    // ---- Draw order ---------------------------------------------------------
    // This canvas's graphics in draw order (empty unless DrawsOnItsOwn),
    // active and enabled ones only.
    std::vector<CanvasElement> Elements() const;
    // Every active canvas that draws on its own, first drawn first.
    static std::vector<Canvas*> DrawOrder();
    // Lays out every root canvas for the current screen now.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CanvasScaler;
    friend class Detail::UIWorld;
    void UpdateRootLayout();

    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
};

}  // namespace Engine
