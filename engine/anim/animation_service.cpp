#include "engine/anim/internal/animation_service.h"

#include "engine/core/time.h"

namespace Engine::Detail {

void AnimatedComponent::OnEnable() {
    if (joined_) return;
    joined_ = true;
    World::Get().Service<AnimationService>().Join(this);
}

void AnimationService::Join(AnimatedComponent* component) { components_.emplace_back(component); }

void AnimationService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animate) return;
    const float dt = Time::DeltaTime();
    // Index walk over the ones there at the start: a component enabled by an
    // event handler joins for the next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimatedComponent* c = components_[i].Get();
        if (c && !c->IsDestroying() && c->IsActiveAndEnabled()) c->AdvanceAnimation(dt);
    }
    std::erase_if(components_, [](const Ref<AnimatedComponent>& r) { return !r; });
}

}  // namespace Engine::Detail
