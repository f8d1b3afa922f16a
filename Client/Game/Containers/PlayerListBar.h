#pragma once
// A row of a player list: the name and the rank look; the bar is red for
// the player's own row and black otherwise, at alpha 100/255. Names are
// drawn as plain text.

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class PlayerListBar : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(PlayerListBar, "Client.Game.Containers.PlayerListBar")

public:
    Engine::Ref<Engine::Image> barBase;
    Engine::Ref<Engine::Image> rankingImage;
    Engine::Ref<Engine::Image> rankingLing;   // the ring
    Engine::Ref<Engine::Text> nameText;

    using SystemBehaviour::Initialize;
    void Initialize(int rank, const std::string& name, bool isUser);
};

}  // namespace Client::Game::Containers
