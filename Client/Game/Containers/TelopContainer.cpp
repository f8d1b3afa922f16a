/*
 * Picks a caption by the enum's number and hands it the callback, which then belongs to the
 * caption's animation.
 */
#include "Client/Game/Containers/TelopContainer.h"

#include <utility>

namespace Client::Game::Containers {

void TelopContainer::Play(Telop telop, std::function<void()> onCompleted, const std::string& text, float afterDelay) {
    const auto index = static_cast<std::size_t>(telop);
    // An index past the list and an empty entry both give null, leaving one failure path.
    auto* caption = index < telopList.size() ? telopList[index].Get() : nullptr;
    if (!caption) {
        Engine::Log::Warning("TelopContainer: no caption " + std::to_string(index));
        if (onCompleted) onCompleted();
        return;
    }
    if (!text.empty()) caption->SetText(text);
    caption->Play(std::move(onCompleted), afterDelay);
}

}  // namespace Client::Game::Containers
