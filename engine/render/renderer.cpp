#include "engine/render/renderer.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
    ownsFirst_ = false;
}

Material* Renderer::GetMaterial() {
    if (!ownsFirst_) {
        auto copy = materials_.empty() || !materials_[0] ? std::make_shared<Material>() : std::make_shared<Material>(*materials_[0]);
        if (materials_.empty()) materials_.push_back(std::move(copy));
        else materials_[0] = std::move(copy);
        ownsFirst_ = true;
    }
    return materials_[0].get();
}

}  // namespace Engine
