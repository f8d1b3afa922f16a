/*
 * Both calls do nothing while their receiver, the root object or the callback, is unset.
 */
#include "Client/Game/Containers/GameContainer.h"

namespace Client::Game::Containers {

void GameContainer::SetActive(bool sw) {
    if (root) root->SetActive(sw);
}

void GameContainer::OnCraeteButtonClicked(int type) {
    if (onCreateButtonClicked) onCreateButtonClicked(type);
}

}  // namespace Client::Game::Containers
