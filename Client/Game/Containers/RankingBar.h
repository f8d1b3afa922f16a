#pragma once
// A row of a ranking: its place ("RANKING" text + place), the name, the
// points, the rank look and a frame around the player's own row. The bar is
// red for a rank-clearing row and black otherwise, at alpha 100/255. Names
// are drawn as plain text.

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class RankingBar : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(RankingBar, "Client.Game.Containers.RankingBar")

public:
    Engine::Ref<Engine::Image> barBase;
    Engine::Ref<Engine::Image> starLink;        // the ring
    Engine::Ref<Engine::Image> starRankImage;
    Engine::Ref<Engine::Text> rankingText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> coinText;
    Engine::Ref<Engine::GameObject> userFrame;

    using SystemBehaviour::Initialize;
    void Initialize(int rank, const std::string& name, int coin, bool clearRank, int starLevel, bool isUser);
};

// The alpha of the ranking bars' plates.
inline constexpr float kRankingBarAlpha = 100.0f / 255.0f;

}  // namespace Client::Game::Containers
