/*
 * Sells levels of three stats. A button press goes through Press to _Levelup, which either pays
 * from the wallet at once or asks for a rewarded video whose result arrives later in
 * OnVideoFinished. Both paths store the raised value and redraw through _UpdateCoinCount, which
 * reads the levels back from the preferences, so the panel keeps no copy of them. Initialize must
 * run first to connect the buttons and the wallet's listener.
 */
#include "Client/Game/Containers/LevelupContainer.h"

#include <fmt/format.h>

#include <algorithm>

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Containers {

using Framework::Core::PlayerPrefsEx;
using Framework::Servers::CoinManager;

const char* LevelupContainer::KeyName(SaveKey key) {
    switch (key) {
        case SaveKey::SpeedLevel: return "SpeedLevel";
        case SaveKey::PowerLevel: return "PowerLevel";
        case SaveKey::GrowthLevel: return "GrowthLevel";
    }
    return "";
}

// A missing entry reads as 0, shown as level 1; a stored 50 reads as 19, shown as level 20.
int LevelupContainer::GetStored(SaveKey key) { return std::clamp(PlayerPrefsEx::GetInt(KeyName(key), 0), 0, MaxStored); }

void LevelupContainer::Initialize() {
    if (initialize) return;
    initialize = true;
    // The callbacks below hold this Ref and test it on each call, so one that fires after the
    // panel is gone does nothing.
    Engine::Ref<LevelupContainer> self(this);
    const auto bind = [&self](LevelUpButton* button, void (LevelupContainer::*press)(bool)) {
        // The stored handler copies self, because it outlives this function and the local that
        // bind refers to.
        if (button) button->onClicked = [self, press](bool sw) {
            if (LevelupContainer* panel = self.Get()) (panel->*press)(sw);
        };
    };
    bind(powerButton.Get(), &LevelupContainer::_OnClickPowerButton);
    bind(speedButton.Get(), &LevelupContainer::_OnClickSpeedButton);
    bind(growthButton.Get(), &LevelupContainer::_OnClickGrowthButton);
    CoinManager* wallet = CoinManager::Instance();
    _wallet = wallet;
    wallet->SetChangeFunction([self](int coin) {
        if (LevelupContainer* panel = self.Get()) panel->_UpdateCoinCount(coin);
    });
    _UpdateCoinCount(wallet->Coins());
}

void LevelupContainer::OnDestroy() {
    // Uses the Ref kept by Initialize, which is empty if that never ran, and leaves alone a wallet
    // that is itself being destroyed.
    if (CoinManager* wallet = _wallet.Get(); wallet && !wallet->IsDestroying()) wallet->SetChangeFunction({});
}

void LevelupContainer::_UpdateCoinCount(int coin) {
    if (Engine::Text* t = totalCoins.Get()) t->SetText(std::to_string(coin));
    for (SaveKey key : {SaveKey::SpeedLevel, SaveKey::PowerLevel, SaveKey::GrowthLevel}) {
        LevelUpButton* button = ButtonOf(key);
        if (!button) continue;
        const int level = GetLevel(key);
        button->SetLevel(level);
        // A stored 4 shows level 5 at 5 x 200 = 1000 coins, the same price _Levelup charges.
        button->SetCoin(level >= MaxLevel ? std::string("MAX") : std::to_string(level * CoinIncrement));
        button->MovieMode(false);
    }
}

void LevelupContainer::Press(SaveKey key, bool sw) {
    if (Framework::Analitics::FirebaseRemoteConfigManager::Instance()->GetInt("button_vibration") == 0)
        Framework::Natives::NativeManager::Instance()->Vibration(Framework::Natives::NativeManager::VibrationType::Short);
    // False also covers a video that was only requested; its light and refresh come from
    // OnVideoFinished.
    if (!_Levelup(sw, key)) return;
    PlayLight(key);
    _UpdateCoinCount(CoinManager::Instance()->Coins());
    // Has to follow the refresh, which puts every button back in coin mode.
    if (LevelUpButton* button = ButtonOf(key)) button->MovieMode(true);
}

bool LevelupContainer::_Levelup(bool movie, SaveKey key) {
    const int n = GetStored(key);
    if (n >= MaxStored) return false;
    if (movie) {
        Engine::Ref<LevelupContainer> self(this);
        Framework::Ads::AdMob::Instance()->ShowReward([self, key](bool success) {
            if (LevelupContainer* panel = self.Get()) panel->OnVideoFinished(key, success);
        });
        return false;
    }
    // From 200 coins at n = 0 up to 3800 at n = 18, the last step on sale.
    const int price = (n + 1) * CoinIncrement;
    CoinManager* wallet = CoinManager::Instance();
    if (wallet->Coins() < price) return false;
    Engine::PrefTransaction tx;   // the spend and the level commit together
    wallet->Add(-price);
    PlayerPrefsEx::SetInt(KeyName(key), n + 1, true);
    return tx.Commit();
}

void LevelupContainer::OnVideoFinished(SaveKey key, bool success) {
    if (!success) return;
    // Read again rather than carried over from the press, as an older value could overwrite a
    // level gained meanwhile.
    const int n = GetStored(key);
    if (n >= MaxStored) return;   // the cap may have been reached while the video played
    {
        // The inner block ends the transaction before the panel reads the levels back.
        Engine::PrefTransaction tx;
        PlayerPrefsEx::SetInt(KeyName(key), n + 1, true);
        if (!tx.Commit()) return;
    }
    _UpdateCoinCount(CoinManager::Instance()->Coins());
    PlayLight(key);
    if (LevelUpButton* button = ButtonOf(key)) button->MovieMode(false);
}

LevelUpButton* LevelupContainer::ButtonOf(SaveKey key) const {
    switch (key) {
        case SaveKey::SpeedLevel: return speedButton.Get();
        case SaveKey::PowerLevel: return powerButton.Get();
        case SaveKey::GrowthLevel: return growthButton.Get();
    }
    return nullptr;
}

EffectLight* LevelupContainer::LightOf(SaveKey key) const {
    switch (key) {
        case SaveKey::SpeedLevel: return speedLight.Get();
        case SaveKey::PowerLevel: return powerLight.Get();
        case SaveKey::GrowthLevel: return growthLight.Get();
    }
    return nullptr;
}

void LevelupContainer::PlayLight(SaveKey key) {
    if (EffectLight* light = LightOf(key)) light->Play(LightSeconds);
}

}  // namespace Client::Game::Containers
