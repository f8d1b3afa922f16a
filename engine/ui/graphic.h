#pragma once
// Graphics: the drawn UI elements (images, raw images, texts). Each sits on
// an object with a RectTransform under a Canvas.
//
// Colours multiply on the way to the screen: the graphic's colour, then its
// tint (set by transitions such as a button's colour tint, white unless
// faded), then the alpha of the canvas groups above (see CanvasElement).
// Masks and clipping come from the hierarchy (Mask, RectMask2D).
//
// Raycast target: whether the event system can hit the graphic. A hit needs
// the pointer inside the rect, inside every mask and clip above, and every
// canvas group above blocking raycasts.
//
// Accessors read as plain names; where the plain name is a type (Color,
// Sprite, Rect) the getter is GetX.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

class Canvas;
class RectTransform;
struct Texture;
namespace Detail {
class UIWorld;
}

// ---- Geometry for the renderer -------------------------------------------
// Positions are in the graphic's rect-local space (y up). Texture
// coordinates have the origin at the texture's top-left corner, v down.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // triangles, three indices each

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad from the rect `pos` with texture coordinates `uv` (x, y of the
    // top-left texture corner; width, height growing right and down).
    void AddQuad(const Rect& pos, const Rect& uv, Color color);
    float Area() const;  // summed triangle area (tests, culling)
};

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic, "Engine.Graphic")

public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // ---- Tint and cross fades -----------------------------------------------
    // The tint fades from its current value to target over duration seconds
    // (scaled or real time), advanced at the frame's animate step; 0 or less
    // applies it at once. Without useAlpha the tint's alpha is kept.
    Color TintColor() const { return tint_; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsFading() const { return fade_.active; }

    // ---- Hierarchy ----------------------------------------------------------
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;  // the nearest enabled canvas above (or here)

    // ---- Hit test and drawing -----------------------------------------------
    // Whether the screen point hits this graphic's own shape (its rect).
    virtual bool Raycast(Vector2 screenPoint) const;
    // The graphic's geometry in its colour: the default is its rect as one
    // untextured quad.
    virtual void PopulateMesh(UIMesh& mesh) const;
    virtual const Texture* MainTexture() const { return nullptr; }

protected:
    void Awake() override;

private:
    friend class Detail::UIWorld;
    bool StepFade(float scaledDelta, float unscaledDelta);  // false once done

    struct Fade {
        Color from;
        Color to;
        float elapsed = 0;
        float duration = 0;
        bool unscaled = true;
        bool active = false;
    };

    Color color_ = Color::White;
    Color tint_ = Color::White;
    bool raycastTarget_ = true;
    Fade fade_;
};

}  // namespace Engine
