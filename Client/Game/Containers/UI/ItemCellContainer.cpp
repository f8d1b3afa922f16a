/*
 * Fills an item cell and reports the stored type and id on a tap. SetLevel writes through SetName,
 * so the two share one text and the later call wins.
 */
#include "Client/Game/Containers/UI/ItemCellContainer.h"

namespace Client::Game::Containers::UI {

void ItemCellContainer::SetName(const std::string& text) {
    if (levelText) levelText->SetText(text);
}

void ItemCellContainer::SetLevel(int level) { SetName(level < 0 ? "" : "Lv" + std::to_string(level)); }

void ItemCellContainer::SetImage(std::shared_ptr<Engine::Sprite> sprite) {
    if (itemImage) itemImage->SetSprite(std::move(sprite));
}

void ItemCellContainer::SetRarity(int r) {
    // An r of 3 shows stars 0, 1 and 2 and hides the rest; an r beyond the list shows them all.
    for (std::size_t k = 0; k < starList.size(); ++k)
        if (auto* star = starList[k].Get()) star->SetActive(static_cast<int>(k) < r);
    if (starRoot) {
        auto p = starRoot->LocalPosition();
        p.x = r % 2 != 0 ? 0 : kEvenRowX;
        starRoot->SetLocalPosition(p);
    }
    if (frameImage) frameImage->SetSprite(r == 4 ? silverFrame : (r > 4 ? goldFrame : normalFrame));
}

void ItemCellContainer::SetNew(bool sw) {
    if (newObject) newObject->SetActive(sw);
}

void ItemCellContainer::OnClick() {
    // The copy lets the listener replace onClicked during the call.
    if (auto clicked = onClicked) clicked(type, itemId);
}

}  // namespace Client::Game::Containers::UI
