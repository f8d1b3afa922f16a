#pragma once
// The level-up panel: three upgrade buttons (speed, power, growth) over the
// coin wallet. A stored value n under a stat's key means shown level n + 1;
// stored values are read clamped to 0..19. The price of shown level L is
// L x CoinIncrement coins.
//
// A press vibrates briefly while the remote configuration's
// "button_vibration" is 0, then buys: in coin mode the spend and the new
// level commit in one save transaction, the stat's light plays for 1 s and
// its button offers the next level for a rewarded video; in video mode a
// rewarded video is asked for, and only its completion with the reward
// (while the panel is still there, and the stored value is still 18 or
// less) adds the level, plays the light and sets the button back to coins.
// Every refresh (each change of the balance) puts all three buttons in coin
// mode. The panel is the wallet's change listener while it lives.

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Game/Containers/EffectLight.h"
#include "Client/Game/Containers/LevelUpButton.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class LevelupContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(LevelupContainer, "Client.Game.Containers.LevelupContainer")

public:
    enum class SaveKey { SpeedLevel = 0, PowerLevel = 1, GrowthLevel = 2 };   // the member name is the key
    static const char* KeyName(SaveKey key);

    static constexpr int CoinIncrement = 200;
    static constexpr int MaxLevel = 20;
    static constexpr int MaxStored = MaxLevel - 1;
    static constexpr float LightSeconds = 1;

    Engine::Ref<LevelUpButton> powerButton;
    Engine::Ref<LevelUpButton> speedButton;
    Engine::Ref<LevelUpButton> growthButton;
    Engine::Ref<EffectLight> powerLight;
    Engine::Ref<EffectLight> speedLight;
    Engine::Ref<EffectLight> growthLight;
    Engine::Ref<Engine::Text> totalCoins;
    bool initialize = false;

    void Initialize() override;
    // The stored value, clamped to 0..19.
    static int GetStored(SaveKey key);
    // The shown level: the stored value + 1.
    static int GetLevel(SaveKey key) { return GetStored(key) + 1; }

    void _UpdateCoinCount(int coin);
    void _OnClickPowerButton(bool sw) { Press(SaveKey::PowerLevel, sw); }
    void _OnClickSpeedButton(bool sw) { Press(SaveKey::SpeedLevel, sw); }
    void _OnClickGrowthButton(bool sw) { Press(SaveKey::GrowthLevel, sw); }
    // True when the level was bought with coins.
    bool _Levelup(bool movie, SaveKey key);
    void ExecuteMovieMode() {}

protected:
    void OnDestroy() override;

private:
    void Press(SaveKey key, bool sw);
    void OnVideoFinished(SaveKey key, bool success);
    LevelUpButton* ButtonOf(SaveKey key) const;
    EffectLight* LightOf(SaveKey key) const;
    void PlayLight(SaveKey key);

    Engine::Ref<Framework::Servers::CoinManager> _wallet;
};

}  // namespace Client::Game::Containers
