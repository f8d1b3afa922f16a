/*
 * Shows a gained coin amount and hands the flight of the coins to the shared coin effect, which
 * drives both callbacks from then on.
 */
#include "Client/Game/Containers/AchievementCoinContainer.h"

#include <string>
#include <utility>

#include "Client/Framework/Observers/CoinEffectGenerater.h"

namespace Client::Game::Containers {

void AchievementCoinContainer::Play(int getCoinCount, std::function<void()> onUpdate,
                                    std::function<void()> onCompleted) {
    // A count of 0 or below also hides a container left visible by an earlier call. Neither
    // callback runs then, so a caller must not wait for onCompleted.
    SetActive(getCoinCount > 0);
    if (getCoinCount <= 0) return;
    if (Engine::Text* text = countText.Get()) text->SetText(std::to_string(getCoinCount));
    Client::Framework::Observerss::CoinEffectGeneraterUGUI::Create(coinPrefab, cachedTransform(), startPivot.Get(),
                                                                   goalPivot.Get(), getCoinCount, 50, 0.05f, 1.2f,
                                                                   0.5f, nullptr, std::move(onUpdate),
                                                                   std::move(onCompleted));
}

}  // namespace Client::Game::Containers
