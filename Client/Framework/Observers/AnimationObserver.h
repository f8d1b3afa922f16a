#pragma once
// The imperative face of an animator on the same object: triggers and states
// by name, and the clip events of its clips as callbacks.
//
// Clip events arrive as named messages from the animator:
//   "PlaySE"(key)    SoundManager::PlaySE(key, 0)
//   "KeyFrame"(key)  keyFrameNotify(key); skipped while none is stored
//   "AnimationEnd"   onCompleted(); skipped while none is stored
//   "ActiveFalse"    deactivates the object; "ActiveTrue" activates it
// Both callbacks stay stored after they have run: every later event calls
// them again until something replaces them. The forms of PlayTransition and
// Play that take callbacks store exactly what they are given, none included.

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/anim/animator.h"

namespace Client::Framework::Observerss {

class AnimationObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(AnimationObserver, "Client.Framework.Observerss.AnimationObserver")

public:
    // Names of two of the events; nothing reads the enumeration.
    enum class Key { AnimationEnd = 0, PlaySE = 1 };

    std::string currentAnimationKey;   // the trigger or state last played ("" before any)
    std::function<void(const std::string&)> keyFrameNotify = [](const std::string&) {};
    std::function<void()> onCompleted = [] {};

    AnimationObserver();

    // The animator of the object, cached.
    Engine::Animator* animator();

    // Fires the trigger key: nothing when it is the current key and force is
    // false; otherwise the current key's trigger is reset first, so a trigger
    // not consumed yet cannot fire later.
    virtual void PlayTransition(const std::string& key, bool force);
    // Stores onCompleted, then the form above.
    virtual void PlayTransition(const std::string& key, std::function<void()> onCompleted, bool force);
    void PlayTransition(const std::string& key, std::function<void(const std::string&)> keyFrameFunction,
                        std::function<void()> onCompleted, bool force);

    // Plays the state key on layer 0 from its start; it becomes the current key.
    void Play(const std::string& key);
    void Play(const std::string& key, std::function<void()> onCompleted);
    void Play(const std::string& key, std::function<void(const std::string&)> keyFrameFunction,
              std::function<void()> onCompleted);
    // Plays the state key on the named layer from its start; the current key
    // stays. An unknown layer is logged and changes nothing.
    void PlayLayerAnimation(const std::string& key, const std::string& layerName);
    void SetLayerWeight(float weight, const std::string& layerName);

    // ---- Clip events ----------------------------------------------------------
    void PlaySE(const std::string& key);
    void KeyFrame(const std::string& key);
    void AnimationEnd();
    void ActiveFalse();
    void ActiveTrue();

private:
    // The layer's index, or -1 (logged) when the animator or the layer is missing.
    int LayerIndex(const std::string& layerName, const char* operation);

    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Client::Framework::Observerss
