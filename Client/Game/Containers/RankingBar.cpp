/*
 * Binds one ranking row to its widgets, skipping those that are unset. The rank look follows
 * starLevel, while rank is only the printed place.
 */
#include "Client/Game/Containers/RankingBar.h"

#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Game/Containers/RankLook.h"

namespace Client::Game::Containers {

void RankingBar::Initialize(int rank, const std::string& name, int coin, bool clearRank, int starLevel, bool isUser) {
    if (auto* t = rankingText.Get())
        t->SetText(Framework::Localizations::LocalizeManager::Instance()->GetText("RANKING") + std::to_string(rank));
    if (auto* t = nameText.Get()) t->SetText(name);
    if (auto* t = coinText.Get()) t->SetText(std::to_string(coin));
    if (auto* bar = barBase.Get()) {
        Engine::Color colour = clearRank ? Engine::Color::Red : Engine::Color::Black;
        colour.a = kRankingBarAlpha;
        bar->SetColor(colour);
    }
    ShowRankLook(starRankImage.Get(), starLink.Get(), starLevel);
    // Written for both values, so a row bound again for another player loses the frame.
    if (auto* frame = userFrame.Get()) frame->SetActive(isUser);
}

}  // namespace Client::Game::Containers
