#pragma once
// The wrapper of a skeletal animation. The skeleton side does not exist
// here: the operations record their arguments (the skin, the completion
// callback, the sprites per slot) for the code and tests that read them, and
// nothing plays or is drawn.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/render/renderer.h"
#include "engine/resources/sprite.h"

namespace Client::Framework::Observerss {

class SpineObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(SpineObserver, "Client.Framework.Observerss.SpineObserver")

public:
    std::function<void()> onAnimationCompleted = [] {};
    std::string currentSkinName;
    std::map<std::string, std::shared_ptr<Engine::Sprite>> attachSpriteList;   // slot -> sprite

    Engine::MeshRenderer* meshRenderer();

    void SetSkin(const std::string& skinName) { currentSkinName = skinName; }
    // Keeps onCompleted as onAnimationCompleted when one is given.
    void Play(const std::string& animationTag, bool loop, std::function<void()> onCompleted);
    // Records sprite under slot, replacing an earlier one.
    void ReplaceSprite(const std::string& slot, std::shared_ptr<Engine::Sprite> sprite);
    void SetAnimationSpeed(float) {}
    void _UpdateSkin() {}
    void _UpdateAttachSprite() {}

private:
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
};

}  // namespace Client::Framework::Observerss
