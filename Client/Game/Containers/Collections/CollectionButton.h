#pragma once
// The collection as a grid: a button per animal (its thumbnail, the frame
// white when unlocked and grey when not) on sheets of buttons.
//
//   CollectionButton::Initialize(index, sprite, getted)  resets the transform,
//       keeps index, shows sprite, tints the frame; OnClickButton calls
//       onClicked(index)
//   CollectionSheetContainer::AddButton(button)  routes the button's clicks to
//       OnClickButton(buttonIndex), which writes "Sheet:" + sheet index +
//       " / button:" + button index to the developer log, then onClicked

#include <functional>
#include <memory>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/resources/sprite.h"
#include "engine/ui/image.h"

namespace Client::Game::Containers::Collections {

class CollectionButton : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CollectionButton, "Client.Game.Containers.Collections.CollectionButton")

public:
    static constexpr Engine::Color kLocked{0.55f, 0.55f, 0.58f, 1};

    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Image> image;
    int index = 0;
    std::function<void(int)> onClicked = [](int) {};

    using SystemBehaviour::Initialize;
    void Initialize(int buttonIndex, std::shared_ptr<Engine::Sprite> sprite, bool getted);
    void OnClickButton() {
        if (auto clicked = onClicked) clicked(index);
    }
};

class CollectionSheetContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CollectionSheetContainer, "Client.Game.Containers.Collections.CollectionSheetContainer")

public:
    std::vector<Engine::Ref<CollectionButton>> buttonList;
    int sheetIndex = 0;
    std::function<void(int, int)> onClicked = [](int, int) {};

    using SystemBehaviour::Initialize;
    void Initialize(int index) {
        InitializeTransform();
        sheetIndex = index;
    }
    void AddButton(CollectionButton* button);
    void OnClickButton(int buttonIndex);
};

}  // namespace Client::Game::Containers::Collections
