#pragma once
// One upgrade button of the level-up panel: the next level, its price and
// whether it is bought with coins (false) or for a rewarded video (true).

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class LevelUpButton : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(LevelUpButton, "Client.Game.Containers.LevelUpButton")

public:
    std::function<void(bool)> onClicked = [](bool) {};
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Engine::GameObject> coinImage;
    Engine::Ref<Engine::GameObject> movieImage;
    bool mode = false;

    void SetLevel(int level);              // "Lv" + level
    void SetCoin(const std::string& text);
    // The video picture while sw, else the coin picture.
    void MovieMode(bool sw);
    void OnClick();
};

}  // namespace Client::Game::Containers
