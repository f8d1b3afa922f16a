#pragma once
// Images: a graphic showing a sprite (or a plain colour without one).
//
//   Simple   the sprite stretched over the rect
//   Sliced   nine-slice: the sprite's border stays unscaled (one sprite
//            pixel = 100 / pixelsPerUnit units; borders shrink evenly when
//            the rect is smaller than them); without a border like Simple
//   Filled   only a part shows, fillAmount (0..1) of the rect:
//              Horizontal  from the left (origin 0) or right (1) edge
//              Vertical    from the bottom (0) or top (1) edge
//              Radial90    a quarter turn about a corner: bottom-left 0,
//                          top-left 1, top-right 2, bottom-right 3
//              Radial180   a half turn about an edge's middle: bottom 0,
//                          left 1, top 2, right 3
//              Radial360   a full turn about the centre, starting from the
//                          bottom 0, right 1, top 2 or left 3
//            clockwise or not; radial angles are measured in the rect
//            stretched to a square, so fillAmount is the part of the turn.
// preserveAspect (Simple, Filled) shrinks the drawn rect to the sprite's
// aspect ratio, kept at the rect transform's pivot. The whole rect catches
// the pointer, whatever the fill.

#include <memory>

#include "engine/resources/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image, "Engine.Image")

public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);         // clamped to 0..1
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }

    // The rect the picture covers (preserveAspect applied), local space.
    Rect DrawingRect() const;
    void PopulateMesh(UIMesh& mesh) const override;
    const Texture* MainTexture() const override { return sprite_ ? sprite_->texture.get() : nullptr; }

private:
    Rect SpriteUV() const;
    void AddSliced(UIMesh& mesh, const Rect& r, const Rect& uv) const;
    void AddFilled(UIMesh& mesh, const Rect& r, const Rect& uv) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace Engine
