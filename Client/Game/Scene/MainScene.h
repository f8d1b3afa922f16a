#pragma once
// The puzzle scene: one crossword stage per load of the scene.
//
// Initialize reads the scene's saved counters, opens stage 1 on the very
// first start and enters "Init" on its state machine:
//   Init    sounds and the bottom banner; once the resources are loaded, the
//           fade-in and the stage's puzzle (the stage table's word count and
//           blank share, or a draw from the band of stage 999 past it; the
//           puzzle index is the word count's counter modulo the prepared
//           puzzles of that size); then Idle
//   Idle    the play controller each frame, the hint and coin buttons; Result
//           once the board is solved
//   Pause   registered, never entered
//   Result  progress, coins and the gauge saved together at once, then the
//           clear caption and the result timeline; Next loads the scene again
// Each frame, a change of the local day of the month gives the player the
// day's rewarded videos again.
//
// Coin grants: the wallet is credited when a grant starts; the coin display's
// `Main` label counts up to the total it aims at over 0.5 s at each coin's
// arrival. The result's grants were credited with its saves, so they fly and
// count without a second credit.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "Client/Framework/Scenes/SceneFSMController.h"
#include "Client/Game/Containers/AchievementBar.h"
#include "Client/Game/Containers/CoinContainer.h"
#include "Client/Game/Containers/ScoreContainer.h"
#include "Client/Game/Containers/TelopContainer.h"
#include "Client/Game/Containers/WordContainer.h"
#include "Client/Game/Controllers/WordController.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Game/Word/StageIndexConverter.h"
#include "engine/prefs/pref_transaction.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace Client::Framework::UI::Dialog {
class DialogManager;
}

namespace Client::Game::Scene {

class MainScene : public SceneBase {
    ENGINE_COMPONENT(MainScene, "Client.Game.Scene.MainScene")

public:
    static constexpr int gaugeGoal = 4;               // clears per gauge cycle
    static constexpr int getAchieveGuageCoin = 10;    // gauge bonus on top of the word count
    static constexpr int hintCoinNum = 30;
    static constexpr int perfectHintCoinNum = 80;
    static constexpr int getFreeCoinNum = 50;         // coins per rewarded video
    static constexpr int _getFreeCoinMaxNum = 5;      // rewarded videos per day
    static constexpr int getFreeCoinMaxLife() { return _getFreeCoinMaxNum; }

    enum class State { Init = 0, Idle = 1, Pause = 2, Result = 3 };   // the member name is the state's name
    enum class ButtonType {
        NextButton = 0, HintButton = 1, FreeHintButton = 2, PerfectHintButton = 3, AddCoinButton = 4,
        OptionButton = 5, FreePerfectHintButton = 6,
    };
    // Int entries; the member name is the key.
    enum class SaveKey {
        HintClicked = 0, PerfectHintClicked = 1, FreeHintClicked = 2, GetFreeCoinLife = 3, GuageNum = 4,
        CurrentDay = 5, StageIndex = 6, Num = 7,
    };
    // The puzzle counter of each word count; the value is the word count - 3
    // and the member name the key ("StringCount3" ...).
    enum class WordCount {
        StringCount3 = 0, StringCount4, StringCount5, StringCount6, StringCount7, StringCount8, StringCount9,
        StringCount10, StringCount11, StringCount12, StringCount13, StringCount14, StringCountNum,
    };

    static std::string_view Name(State state);
    static std::string_view Key(SaveKey key);        // "" for Num
    static std::string Key(WordCount count);         // "" for StringCountNum

    // ---- Scene data ---------------------------------------------------------
    Engine::Ref<Controllers::WordController> wordController;
    Engine::Ref<Containers::WordContainer> wordContainer;
    Engine::Ref<Containers::TelopContainer> telopContainer;
    Engine::Ref<Containers::ScoreContainer> scoreContainer;
    Engine::Ref<Containers::AchievementBar> achievementBar;
    Engine::Ref<CoinContainer> coinContainer;
    Engine::Ref<Framework::UI::Dialog::DialogManager> dialogManager;
    Engine::Ref<Engine::GameObject> nextButton;
    Engine::Ref<Engine::GameObject> perfectHintObject;   // the cover over the clue text
    Engine::Ref<Engine::GameObject> resultBgObject;
    Engine::Ref<Engine::Text> stageIndexText;

    Word::StageIndexConverter stageIndexConverter;
    std::array<int, static_cast<std::size_t>(SaveKey::Num)> _saveKeys{};
    WordCount currentWordCount = WordCount::StringCount3;
    std::unique_ptr<Framework::Scenes::SceneFSMController<MainScene>> fsmController;

    // ---- Scene hooks --------------------------------------------------------
    void Initialize() override;
    void OnUpdate() override;

    // ---- Buttons ------------------------------------------------------------
    // A button of the scene data: (select, 0) to the current state.
    void OnTouched(int select);
    // Menu buttons: the stage-select scene, the survey scene.
    void OnClickMenu(int select);
    void OnTouchMenu();

    // ---- Saved counters -------------------------------------------------------
    int GetSaveKey(SaveKey key) const;
    // Writes the entry (flushed at once) and the scene's copy.
    void SetSaveKey(SaveKey key, int value);
    // HintClicked 0, PerfectHintClicked 0, GetFreeCoinLife 5, GuageNum 0.
    void SaveKeyReset();

    // ---- Coins ------------------------------------------------------------------
    void AddCoin(int value);   // the wallet and the Main label
    void SetCoin(int value);
    // A coin grant: the wallet credited with value at once, value coins (at
    // most 100) flying from start. Nothing for a value of 0 or less or no start.
    void AddCoinAnimation(int value, Engine::RectTransform* start);
    // The same flight and count without a credit: for a grant the wallet
    // already holds. The label aims at `coinTarget` raised by value.
    void FlyCoins(int value, Engine::RectTransform* start);
    int ShownCoins() const { return shownCoins; }   // what the Main label shows
    // The Main label shows coins and aims at them.
    void ShowCoins(int coins);

    // ---- Pop and pulse ----------------------------------------------------------
    // Remembers the scale S, sets it to from, then scales to S x toSize over
    // duration1 and to S x endSize over duration2. The returned sequence holds
    // both steps: delays and hooks attach to it (the first step ends at
    // duration1 of it).
    Engine::Sequence _DoScale(Engine::Transform* target, float from, float duration1, float toSize, float duration2,
                              float endSize);

    // The name of the current state ("" before Init).
    std::string CurrentStateName() const;

private:
    void ReadSaveKeys();
    void CountCoinsUp();

    int shownCoins = 0;    // the Main label's number
    int coinTarget = 0;    // the total the label counts up to at each arrival
    Engine::Tween coinCount;
    Engine::PrefReloadHook reloadHook;
};

}  // namespace Client::Game::Scene
