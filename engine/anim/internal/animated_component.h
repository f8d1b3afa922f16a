#pragma once
// The base of the components the animation service steps at the frame's
// animate step: animators, legacy animations and text animations. A
// component joins the service when it is first enabled; the service steps it
// while it is enabled and active in the hierarchy.

#include "engine/core/component.h"

namespace Engine::Detail {

class AnimatedComponent : public Component {
public:
    // Called by the service with the scaled frame time.
    virtual void AdvanceAnimation(float dt) = 0;

protected:
    // Derived OnEnable overrides call this first.
    void OnEnable() override;

private:
    bool joined_ = false;
};

}  // namespace Engine::Detail
