#pragma once
// A row's or dialog's picture slot.

#include <memory>
#include <utility>

#include "engine/ui/image.h"

namespace Client::Game::Containers::UI {

// Puts the sprite into the image, or hides the image when there is none: no
// picture rather than a blank square. A missing image does nothing.
inline void ShowThumbnail(Engine::Image* image, std::shared_ptr<Engine::Sprite> sprite) {
    if (!image) return;
    image->SetEnabled(sprite != nullptr);
    image->SetSprite(std::move(sprite));
}

}  // namespace Client::Game::Containers::UI
