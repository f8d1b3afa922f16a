#pragma once
// The score label: SetScore(score) shows score in decimal; without a label
// it logs "score text is nothing!!".

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class ScoreContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ScoreContainer, "Client.Game.Containers.ScoreContainer")

public:
    Engine::Ref<Engine::Text> scoreText;

    void SetScore(int score);
};

}  // namespace Client::Game::Containers
