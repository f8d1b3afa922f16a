/*
 * Shows a gift row and reports its press with the index and the name read back from the text
 * itself.
 */
#include "Client/Game/Containers/UI/InventoryButtonList.h"

#include "Client/Game/Containers/UI/Thumbnail.h"

namespace Client::Game::Containers::UI {

void InventoryButtonList::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    ShowThumbnail(topImage.Get(), std::move(sprite));
}

void InventoryButtonList::SetText(const std::string& itemName, int count, const std::string& comment,
                                  const std::string& time) {
    // A count of 3 turns "Hat" into "Hatx3"; 1 or less leaves the name bare.
    if (auto* t = itemText.Get()) t->SetText(count > 1 ? itemName + "x" + std::to_string(count) : itemName);
    if (auto* t = commentText.Get()) t->SetText(comment);
    if (auto* t = restDayText.Get()) t->SetText(time);
}

void InventoryButtonList::OnButtonClicked() {
    const std::string text = itemText ? itemText->GetText() : std::string();
    // Called through a copy, so the listener may replace onClicked while it runs.
    if (auto clicked = onClicked) clicked(index, text);
}

}  // namespace Client::Game::Containers::UI
