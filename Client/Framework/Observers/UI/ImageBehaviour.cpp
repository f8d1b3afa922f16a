/*
 * Looks up the object's image through a cached reference and changes its sprite, either directly
 * or by sheet and sprite name; without an image, SetImage does nothing.
 */
#include "Client/Framework/Observers/UI/ImageBehaviour.h"

#include "Client/Framework/Core/CachedComponent.h"
#include "Client/Framework/Core/ResourceManager.h"

namespace Client::Framework::Observerss::UI {

Engine::Image* ImageBehaviour::cachedImage() { return Core::CachedComponent(_image, *this); }

void ImageBehaviour::SetImage(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* image = cachedImage()) image->SetSprite(std::move(sprite));
}

void ImageBehaviour::CreateImage(const std::string& sprite_sheet, const std::string& sprite_name) {
    auto sprite = Core::ResourceManager::Instance()->GetSprite(sprite_sheet, sprite_name);
    // Returning before SetImage matters: passing the null sprite on would replace the picture
    // already shown.
    if (!sprite) {
        Engine::Log::Warning("SpriteSheet[" + sprite_sheet + "]もしくはその中の[" + sprite_name + "]がありません");
        return;
    }
    SetImage(std::move(sprite));
}

}  // namespace Client::Framework::Observerss::UI
