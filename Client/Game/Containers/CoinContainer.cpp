/*
 * Writes coin amounts into labels and starts coin flights towards the wallet, leaving the
 * displayed number to the caller.
 */
#include "Client/Game/Containers/CoinContainer.h"

#include <algorithm>
#include <string>

#include "Client/Framework/Observers/CoinEffectGenerater.h"

void CoinContainer::SetCoinNum(CoinTypes type, int num) {
    if (Engine::Text* label = coinTextList[static_cast<std::size_t>(type)].Get()) label->SetText(std::to_string(num));
}

void CoinContainer::AddCoinAnimation(int count, Engine::RectTransform* start, std::function<void()> goalFunc) {
    // 250 becomes 100 and -3 becomes 0. goalFunc therefore runs at most 100 times, and not at all
    // when nothing flies, so it cannot stand for one coin of a larger count.
    const int coins = std::min(std::max(count, 0), _animCoinMax);
    if (coins == 0 || !start || !canvas || !endTransform) return;
    Client::Framework::Observerss::CoinEffectGeneraterUGUI::Create(coinPrefab, canvas.Get(), start, endTransform.Get(),
                                                                   coins, 50, 0.05f, 1.2f, 0, nullptr,
                                                                   std::move(goalFunc), nullptr);
}
