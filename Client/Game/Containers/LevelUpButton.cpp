/*
 * Shows one upgrade's level and price, and reports a press together with the payment mode that
 * MovieMode last set.
 */
#include "Client/Game/Containers/LevelUpButton.h"

namespace Client::Game::Containers {

void LevelUpButton::SetLevel(int level) {
    if (Engine::Text* t = levelText.Get()) t->SetText("Lv" + std::to_string(level));
}

void LevelUpButton::SetCoin(const std::string& text) {
    if (Engine::Text* t = coinText.Get()) t->SetText(text);
}

void LevelUpButton::MovieMode(bool sw) {
    mode = sw;
    if (Engine::GameObject* movie = movieImage.Get()) movie->SetActive(sw);
    if (Engine::GameObject* coin = coinImage.Get()) coin->SetActive(!sw);
}

void LevelUpButton::OnClick() {
    // Called through a copy, so a handler may replace onClicked while it runs.
    if (auto clicked = onClicked) clicked(mode);
}

}  // namespace Client::Game::Containers
