/*
 * Keeps the coin balance in memory and mirrors it to the save store: Add works out a sum and hands
 * it to Set, and SetCoins is the one place that changes the field and calls the listener.
 */
#include "Client/Framework/Servers/CoinManager.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Servers/WalletBalance.h"

namespace Client::Framework::Servers {

using Core::PlayerPrefsEx;

void CoinManager::Initialize(const std::string& bundleId_) {
    if (initialized) return;
    bundleId = bundleId_;
    SetCoins(PlayerPrefsEx::GetInt("Coins", 0));
    reloadHook = Engine::PrefReloadHook([this] { SetCoins(PlayerPrefsEx::GetInt("Coins", 0)); });
    initialized = true;
}

void CoinManager::SetCoins(int value) {
    _coins = value;
    if (onChangeValueFunction) onChangeValueFunction(value);
}

void CoinManager::Set(int value, bool /*updateServer*/) {
    if (!initialized) return;
    // The listener hears the value before it is saved, so a failed save makes it hear a second,
    // reloaded value.
    SetCoins(value);
    Engine::PrefTransaction tx;
    PlayerPrefsEx::SetInt("Coins", value, true);
}

void CoinManager::Add(int value, bool /*updateServer*/) {
    if (!initialized) return;
    Set(Detail::AddBalance(_coins, value), false);
}

void CoinManager::CompensationCheck(const std::function<void(int)>& onComplete) {
    if (!initialized) return;
    compenationValue = 0;
    if (onComplete) onComplete(compenationValue);
}

}  // namespace Client::Framework::Servers
