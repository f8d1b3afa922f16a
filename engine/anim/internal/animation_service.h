#pragma once
// The world's animation service: steps animated components at the frame's
// animate step, in the order they joined.

#include <vector>

#include "engine/anim/internal/animated_component.h"
#include "engine/core/world.h"

namespace Engine::Detail {

class AnimationService final : public WorldService {
public:
    void OnPhase(FramePhase phase) override;
    void Join(AnimatedComponent* component);

private:
    std::vector<Ref<AnimatedComponent>> components_;
};

}  // namespace Engine::Detail
