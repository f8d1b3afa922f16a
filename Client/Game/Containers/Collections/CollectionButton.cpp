/*
 * Passes a click up two levels: a button reports its index to its sheet, and the sheet adds its
 * own index before calling its listener.
 */
#include "Client/Game/Containers/Collections/CollectionButton.h"

#include "engine/core/log.h"

namespace Client::Game::Containers::Collections {

void CollectionButton::Initialize(int buttonIndex, std::shared_ptr<Engine::Sprite> sprite, bool getted) {
    InitializeTransform();
    index = buttonIndex;
    if (image) image->SetSprite(std::move(sprite));
    if (frameImage) frameImage->SetColor(getted ? Engine::Color::White : kLocked);
}

void CollectionSheetContainer::AddButton(CollectionButton* button) {
    if (!button) return;
    buttonList.emplace_back(button);
    Engine::Ref<CollectionSheetContainer> self(this);
    // Replaces any handler the button had. The sheet is looked up at click time, so a button that
    // outlives it does nothing.
    button->onClicked = [self](int buttonIndex) {
        if (self) self->OnClickButton(buttonIndex);
    };
}

void CollectionSheetContainer::OnClickButton(int buttonIndex) {
    Engine::Log::Info("Sheet:" + std::to_string(sheetIndex) + " / button:" + std::to_string(buttonIndex));
    // The copy keeps the handler alive if it replaces onClicked while running.
    if (auto clicked = onClicked) clicked(sheetIndex, buttonIndex);
}

}  // namespace Client::Game::Containers::Collections
