#pragma once
// The score and star slots of an earlier game's result panel; its operations
// do nothing.

#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::UI {

class ScorePanel : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ScorePanel, "Client.Game.UI.ScorePanel")

public:
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::Image> barImage;
    std::vector<Engine::Ref<Engine::GameObject>> starList;

    void SetScore(int /*min*/, int /*middle*/, int /*max*/) {}
    void SetStar(Engine::GameObject* /*star*/, bool /*active*/) {}
};

}  // namespace Client::Game::UI
