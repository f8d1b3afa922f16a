#pragma once
// The look of a rank on a ranking widget: the star sprite of the rank tinted
// with its colour, and the ring around it tinted the same and shown only
// above rank 3. Either image may be missing.

#include "Client/Game/Controllers/RankManager.h"
#include "engine/ui/image.h"

namespace Client::Game::Containers {

inline void ShowRankLook(Engine::Image* star, Engine::Image* ring, int rank) {
    const Engine::Color colour = Controllers::RankManager::GetRankColor(rank);
    if (star) {
        star->SetSprite(Controllers::RankManager::GetStarSprite(rank));
        star->SetColor(colour);
    }
    if (ring) {
        ring->SetColor(colour);
        if (auto* go = ring->GetGameObject()) go->SetActive(rank > 3);
    }
}

}  // namespace Client::Game::Containers
