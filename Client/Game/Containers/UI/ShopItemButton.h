#pragma once
// One row of the shop: the product's thumbnail, name (with "x{count}" above
// one), comment, the sale label and the price with its currency mark; the
// row's button tells onClicked the shop row id.
//
// The sale label: "1日{n}個限定" for a daily limit n from 1 to 100, else
// "いつでも" for a row sold every day and "本日限り" otherwise.

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class ShopItemButton : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ShopItemButton, "Client.Game.Containers.UI.ShopItemButton")

public:
    Engine::Ref<Engine::Image> topImage;   // each part may be missing
    Engine::Ref<Engine::Text> itemText;
    Engine::Ref<Engine::Text> commentText;
    Engine::Ref<Engine::Text> restDayText;
    Engine::Ref<Engine::Image> gemImage;
    Engine::Ref<Engine::Image> coinImage;
    Engine::Ref<Engine::Text> priceText;
    int index = 0;
    std::function<void(int)> onClicked = [](int) {};

    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetIndex(int i) { index = i; }
    void SetText(const std::string& itemName, int count, int saleCount, const std::string& comment, bool alldays);
    void SetCoinPrice(int price) { SetPrice(price, false); }
    void SetGemPrice(int price) { SetPrice(price, true); }
    // Bound to the row's button.
    void OnButtonClicked();

    // "x{count}" after the name when count is above 1.
    static std::string CountedName(const std::string& itemName, int count);

private:
    void SetPrice(int price, bool gem);
};

}  // namespace Client::Game::Containers::UI
