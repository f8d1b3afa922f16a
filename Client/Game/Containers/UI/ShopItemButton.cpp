/*
 * Fills one shop row from the values handed in and passes a press on with the stored index. Both
 * public price setters end in SetPrice, which shows one currency mark and hides the other.
 * SetIndex has to come before the first press, or the listener is told 0.
 */
#include "Client/Game/Containers/UI/ShopItemButton.h"

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Game/Containers/UI/Thumbnail.h"

namespace Client::Game::Containers::UI {

using Framework::Core::CompositeFormat;

std::string ShopItemButton::CountedName(const std::string& itemName, int count) {
    return count > 1 ? itemName + CompositeFormat::Format("x{0}", count) : itemName;
}

void ShopItemButton::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    ShowThumbnail(topImage.Get(), std::move(sprite));
}

void ShopItemButton::SetText(const std::string& itemName, int count, int saleCount, const std::string& comment,
                             bool alldays) {
    if (auto* t = itemText.Get()) t->SetText(CountedName(itemName, count));
    if (auto* t = commentText.Get()) t->SetText(comment);
    // The daily limit wins over alldays: saleCount 5 gives "1日5個限定" even for a row sold every day,
    // while 0 or 101 leaves the choice to alldays.
    if (auto* t = restDayText.Get())
        t->SetText(saleCount >= 1 && saleCount <= 100 ? CompositeFormat::Format("1日{0}個限定", saleCount)
                   : alldays                          ? std::string("いつでも")
                                                      : std::string("本日限り"));
}

void ShopItemButton::SetPrice(int price, bool gem) {
    if (auto* i = gemImage.Get()) i->GetGameObject()->SetActive(gem);
    if (auto* i = coinImage.Get()) i->GetGameObject()->SetActive(!gem);
    if (auto* t = priceText.Get()) t->SetText(std::to_string(price));
}

void ShopItemButton::OnButtonClicked() {
    // A copy: the listener may replace itself.
    if (auto clicked = onClicked) clicked(index);
}

}  // namespace Client::Game::Containers::UI
