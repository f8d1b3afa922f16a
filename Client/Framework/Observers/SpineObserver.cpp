/*
 * Stores the latest completion callback and the sprite of each slot in public fields; nothing here
 * calls the callback.
 */
#include "Client/Framework/Observers/SpineObserver.h"

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Framework::Observerss {

Engine::MeshRenderer* SpineObserver::meshRenderer() { return Core::CachedComponent(_meshRenderer, *this); }

void SpineObserver::Play(const std::string&, bool, std::function<void()> onCompleted) {
    // An empty function leaves the earlier callback in place instead of erasing it.
    if (onCompleted) onAnimationCompleted = std::move(onCompleted);
}

void SpineObserver::ReplaceSprite(const std::string& slot, std::shared_ptr<Engine::Sprite> sprite) {
    attachSpriteList[slot] = std::move(sprite);
}

}  // namespace Client::Framework::Observerss
