/*
 * Fills one row from its arguments and skips each widget whose reference is unset. Colours and
 * text are written anew on every call, so a row can be bound again.
 */
#include "Client/Game/Containers/PlayerListBar.h"

#include "Client/Game/Containers/RankLook.h"
#include "Client/Game/Containers/RankingBar.h"

namespace Client::Game::Containers {

void PlayerListBar::Initialize(int rank, const std::string& name, bool isUser) {
    if (auto* t = nameText.Get()) t->SetText(name);
    if (auto* bar = barBase.Get()) {
        Engine::Color colour = isUser ? Engine::Color::Red : Engine::Color::Black;
        colour.a = kRankingBarAlpha;
        bar->SetColor(colour);
    }
    ShowRankLook(rankingImage.Get(), rankingLing.Get(), rank);
}

}  // namespace Client::Game::Containers
