/*
 * Passes a reward's text, picture and mark on to the parts that are set, and logs the end of a
 * drag on a second, otherwise idle widget.
 */
#include "Client/Game/Containers/UI/ItemRewardButton.h"

#include "engine/core/log.h"

namespace Client::Game::Containers::UI {

void ItemRewardButton::SetText(const std::string& text) {
    if (itemText) itemText->SetText(text);
}

void ItemRewardButton::SetItemSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (itemImage) itemImage->SetSprite(std::move(sprite));
}

void ItemRewardButton::Getted(bool active) {
    if (getObject) getObject->SetActive(active);
}

void FreePositionButton::OnEndDrag(Engine::PointerEventData&) { Engine::Log::Info("OnEndDrag called."); }

}  // namespace Client::Game::Containers::UI
