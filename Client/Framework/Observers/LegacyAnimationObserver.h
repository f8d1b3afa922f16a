#pragma once
// The imperative face of a legacy animation on the same object: clips
// cross-faded by name, their events as callbacks, and the end of a watched
// clip found by polling.
//
// Clip events ("KeyFrame", "AnimationEnd", "ActiveFalse", "ActiveTrue") are
// handled as by AnimationObserver; there is no "PlaySE" here, and
// AnimationEnd also logs "AnimationEnd".
//
// Each frame, while onCompleted is stored and the clip of the current key is
// no longer playing, AnimationEnd runs once and both onCompleted and the key
// are cleared. A clip that also carries an "AnimationEnd" event therefore
// calls onCompleted twice: at the event and when the clip has stopped.

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/anim/legacy_animation.h"

namespace Client::Framework::Observerss {

class LegacyAnimationObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(LegacyAnimationObserver, "Client.Framework.Observerss.LegacyAnimationObserver")

public:
    enum class Key { AnimationEnd = 0, PlaySE = 1 };

    std::string currentAnimationKey;
    std::function<void(const std::string&)> keyFrameNotify = [](const std::string&) {};
    std::function<void()> onCompleted = [] {};

    LegacyAnimationObserver();

    // The legacy animation of the object, cached.
    Engine::Animation* animationComponent();

    // When force is true or key is not the current key: onCompleted becomes
    // none, key the current key, and the clip key cross-fades in (the
    // engine's default fade length). Otherwise nothing.
    virtual void PlayTransition(const std::string& key, bool force);
    // The form above, then onCompleted is stored (also when key was playing).
    virtual void PlayTransition(const std::string& key, std::function<void()> onCompleted, bool force);
    void PlayTransition(const std::string& key, std::function<void(const std::string&)> keyFrameFunction,
                        std::function<void()> onCompleted, bool force);

    // ---- Clip events ----------------------------------------------------------
    void KeyFrame(const std::string& key);
    void AnimationEnd();
    void ActiveFalse();
    void ActiveTrue();

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Animation> _animation;
};

}  // namespace Client::Framework::Observerss
