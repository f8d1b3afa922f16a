/*
 * Writes the score into the label at once, and returns after a warning when the label is unset.
 */
#include "Client/Game/Containers/ScoreContainer.h"

#include <string>

namespace Client::Game::Containers {

void ScoreContainer::SetScore(int score) {
    Engine::Text* text = scoreText.Get();
    if (!text) {
        Engine::Log::Warning("score text is nothing!!");
        return;
    }
    text->SetText(std::to_string(score));
}

}  // namespace Client::Game::Containers
