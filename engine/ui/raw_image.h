#pragma once
// Raw images: a graphic showing a whole texture, or the part of it in
// uvRect. uvRect is in texture fractions with the origin at the texture's
// bottom-left corner (x, y, width, height; (0, 0, 1, 1) is all of it).
// Beyond 0..1 the texture is clamped: the parts of the rect that fall
// outside it show its edge texels stretched (a spotlight mask keeps its
// dark border all around the clear centre).

#include <memory>

#include "engine/resources/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, "Engine.RawImage")

public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv) { uvRect_ = uv; }

    void PopulateMesh(UIMesh& mesh) const override;
    const Texture* MainTexture() const override { return texture_.get(); }

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine
