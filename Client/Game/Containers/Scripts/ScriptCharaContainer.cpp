/*
 * Steps through a list of sprites by adding up frame time. Play and Stop set the shared state,
 * Update advances it only while play is set, and Show alone touches the image, refusing a frame
 * outside the list.
 */
#include "Client/Game/Containers/Scripts/ScriptCharaContainer.h"

#include <string>

namespace Client::Game::Containers::Scripts {

void ScriptCharaContainer::Play() {
    play = true;
    currentFrame = 0;
    currentInterval = 0;
    if (animationList.empty()) {
        const Engine::GameObject* go = GetGameObject();
        Engine::Log::Warning(std::string(kSimpleName) + " [" + (go ? go->Name() : std::string()) +
                             "]: no frames to play; the picture stays still");
    }
}

void ScriptCharaContainer::Stop() {
    play = false;
    currentFrame = 0;
    Show(0);
}

void ScriptCharaContainer::Update() {
    if (!play || animationList.empty()) return;
    currentInterval += Engine::Time::DeltaTime();
    if (currentInterval < interval) return;
    // The list is not empty here, so the modulo is valid; three frames run 0, 1, 2, 0.
    currentFrame = (currentFrame + 1) % static_cast<int>(animationList.size());
    Show(currentFrame);
    // Time beyond the interval is dropped: at 0.04 s per update, an interval of 0.1 s steps every
    // 0.12 s.
    currentInterval = 0;
}

void ScriptCharaContainer::Show(int frame) {
    Engine::Image* picture = image.Get();
    if (!picture || frame < 0 || frame >= static_cast<int>(animationList.size())) return;
    const auto& sprite = animationList[static_cast<std::size_t>(frame)];
    // Without a sprite the image would draw a plain white box.
    picture->SetEnabled(sprite != nullptr);
    picture->SetSprite(sprite);
}

}  // namespace Client::Game::Containers::Scripts
