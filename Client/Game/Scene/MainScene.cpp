/*
 * Holds what the puzzle scene's states share: a memory copy of the saved counters, the coin
 * label's animation, and the state machine that receives frames and button presses. Initialize
 * prepares the display and the counters before it enters Init, so a state finds them ready. The
 * wallet is credited at once while the label trails behind it: coinTarget is where the label is
 * heading, shownCoins is where it stands, and each coin arrival restarts the count between the
 * two. SetSaveKey keeps copy and store in step.
 */
#include "Client/Game/Scene/MainScene.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Game/Model/StageInfo.h"
#include "Client/Game/Scene/Main/State/SceneIdle.h"
#include "Client/Game/Scene/Main/State/SceneInit.h"
#include "Client/Game/Scene/Main/State/ScenePause.h"
#include "Client/Game/Scene/Main/State/SceneResult.h"
#include "engine/core/date_time.h"
#include "engine/tween/transform_tweens.h"

namespace Client::Game::Scene {

using Framework::Core::PlayerPrefsEx;
using Framework::Servers::CoinManager;

namespace {

// Indexed by the enum value, so the order must follow State; Name makes no range check.
constexpr std::string_view kStateNames[] = {"Init", "Idle", "Pause", "Result"};
// Same order as SaveKey, with one entry for each value below Num, since ReadSaveKeys indexes this
// table by the size of _saveKeys.
constexpr std::string_view kSaveKeyNames[] = {"HintClicked", "PerfectHintClicked", "FreeHintClicked", "GetFreeCoinLife",
                                              "GuageNum",    "CurrentDay",         "StageIndex"};
constexpr float kCoinCountSeconds = 0.5f;   // the Main label's count-up at each arrival

}  // namespace

std::string_view MainScene::Name(State state) { return kStateNames[static_cast<int>(state)]; }

std::string_view MainScene::Key(SaveKey key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kSaveKeyNames) ? kSaveKeyNames[i] : std::string_view();
}

std::string MainScene::Key(WordCount count) {
    const int i = static_cast<int>(count);
    if (i < 0 || i >= static_cast<int>(WordCount::StringCountNum)) return {};
    // StringCount5 has the value 2, and 2 + 3 gives the key "StringCount5".
    return "StringCount" + std::to_string(i + Word::StageIndexConverter::kFirstWordCount);
}

// ---- Scene hooks ------------------------------------------------------------------

void MainScene::Initialize() {
    Engine::Log::Info("BattleScene.Initalize");
    // The window mode is the player's choice (--fullscreen, --windowed).
    Engine::Log::Info("MainScene: full screen is left to the window's mode");

    // The result state turns these on again; a piece missing from the scene data becomes an empty
    // reference and is skipped.
    for (const auto& hidden : {Engine::Ref<Engine::GameObject>(scoreContainer ? scoreContainer->GetGameObject() : nullptr),
                               Engine::Ref<Engine::GameObject>(achievementBar ? achievementBar->GetGameObject() : nullptr),
                               resultBgObject, nextButton})
        if (Engine::GameObject* go = hidden.Get()) go->SetActive(false);

    ShowCoins(CoinManager::Instance()->Coins());
    if (coinContainer) {
        coinContainer->SetCoinNum(CoinContainer::CoinTypes::Hint, hintCoinNum);
        coinContainer->SetCoinNum(CoinContainer::CoinTypes::PerfectHint, perfectHintCoinNum);
    }

    // Must precede the state machine and the first frame, which compares the saved day.
    ReadSaveKeys();
    // A failed save transaction rolls the store back: the copy follows it.
    reloadHook = Engine::PrefReloadHook([self = Engine::Ref<MainScene>(this)] {
        if (MainScene* scene = self.Get()) scene->ReadSaveKeys();
    });

    auto* stages = Model::StageInfo::Instance();
    if (stages->GetCurrentStage() == 0) {
        stages->SetForwordStage(1);
        stages->SetCurrentStage(1);
    }
    Engine::Log::Info("StageIndex:" + std::to_string(stages->GetCurrentStage()));

    using namespace Main::State;
    fsmController = std::make_unique<Framework::Scenes::SceneFSMController<MainScene>>(this);
    fsmController->RegisterState(std::string(Name(State::Init)), std::make_shared<SceneInit>());
    fsmController->RegisterState(std::string(Name(State::Idle)), std::make_shared<SceneIdle>());
    fsmController->RegisterState(std::string(Name(State::Pause)), std::make_shared<ScenePause>());
    fsmController->RegisterState(std::string(Name(State::Result)), std::make_shared<SceneResult>());
    fsmController->ChangeState(std::string(Name(State::Init)));
}

void MainScene::OnUpdate() {
    const int today = Engine::DateTime::Now().Day();
    // A store without the entry gives 0, which is no day of the month, so the first frame also
    // fills the allowance.
    if (today != GetSaveKey(SaveKey::CurrentDay)) {
        // The allowance is written before the day: an exit between the two writes repeats the
        // refill at the next start and doesn't lose it.
        SetSaveKey(SaveKey::GetFreeCoinLife, getFreeCoinMaxLife());
        SetSaveKey(SaveKey::CurrentDay, today);
    }
    if (fsmController) fsmController->OnUpdate();
}

std::string MainScene::CurrentStateName() const {
    const auto* state = fsmController ? fsmController->CurrentState() : nullptr;
    return state ? state->stateName : std::string();
}

// ---- Buttons ------------------------------------------------------------------------

void MainScene::OnTouched(int select) {
    if (auto* state = fsmController ? fsmController->CurrentState() : nullptr) state->OnTouched(select, 0);
}

void MainScene::OnClickMenu(int /*select*/) {
    Framework::Scenes::SceneManager::Instance()->Load("StageSelectScene", 0.25f, "ColorFadeTransition");
}

void MainScene::OnTouchMenu() {
    Framework::Scenes::SceneManager::Instance()->Load("SorveyScene", 0.25f, "ColorFadeTransition");
}

// ---- Saved counters -------------------------------------------------------------------

void MainScene::ReadSaveKeys() {
    for (std::size_t i = 0; i < _saveKeys.size(); ++i)
        _saveKeys[i] = PlayerPrefsEx::GetInt(std::string(kSaveKeyNames[i]), 0);
}

int MainScene::GetSaveKey(SaveKey key) const {
    const auto i = static_cast<std::size_t>(key);
    return i < _saveKeys.size() ? _saveKeys[i] : 0;
}

void MainScene::SetSaveKey(SaveKey key, int value) {
    const auto i = static_cast<std::size_t>(key);
    if (i >= _saveKeys.size()) return;
    _saveKeys[i] = value;
    PlayerPrefsEx::SetInt(std::string(kSaveKeyNames[i]), value, true);
}

// FreeHintClicked, CurrentDay and StageIndex keep their values, so stage progress survives and
// OnUpdate sees no new day.
void MainScene::SaveKeyReset() {
    SetSaveKey(SaveKey::HintClicked, 0);
    SetSaveKey(SaveKey::PerfectHintClicked, 0);
    SetSaveKey(SaveKey::GetFreeCoinLife, getFreeCoinMaxLife());
    SetSaveKey(SaveKey::GuageNum, 0);
}

// ---- Coins ------------------------------------------------------------------------------

void MainScene::ShowCoins(int coins) {
    // A count still running would write its own numbers over the label.
    coinCount.Kill();
    shownCoins = coins;
    coinTarget = coins;
    if (coinContainer) coinContainer->SetCoinNum(CoinContainer::CoinTypes::Main, coins);
}

void MainScene::AddCoin(int value) {
    CoinManager::Instance()->Add(value, false);
    // Read back from the wallet, not summed here, so the label shows what the wallet really holds.
    ShowCoins(CoinManager::Instance()->Coins());
}

void MainScene::SetCoin(int value) {
    CoinManager::Instance()->Set(value, false);
    ShowCoins(CoinManager::Instance()->Coins());
}

void MainScene::AddCoinAnimation(int value, Engine::RectTransform* start) {
    // Brings label and target level with the wallet first, cutting short an unfinished count. From
    // 100 coins, a grant of 50 makes the wallet 150 at once, and FlyCoins raises the target from
    // 100 to 150.
    ShowCoins(CoinManager::Instance()->Coins());
    if (value <= 0 || !start) return;
    CoinManager::Instance()->Add(value, false);
    FlyCoins(value, start);
}

void MainScene::FlyCoins(int value, Engine::RectTransform* start) {
    if (value <= 0 || !start || !coinContainer) return;
    // Raised at take-off, so flights can overlap: from 100, grants of 5 and 15 aim at 120
    // whichever lands first.
    coinTarget += value;
    coinContainer->AddCoinAnimation(value, start, [self = Engine::Ref<MainScene>(this)] {
        if (MainScene* scene = self.Get()) scene->CountCoinsUp();
    });
}

void MainScene::CountCoinsUp() {
    // The new count continues from the number on show. With 100 aiming at 120, an arrival 0.1 s
    // into the count finds 104 and starts a fresh 0.5 s from 104 to 120.
    coinCount.Kill();
    Engine::Ref<MainScene> self(this);
    coinCount = Engine::Tweens::To<int>(
                    [self] { return self ? self->shownCoins : 0; },
                    [self](int coins) {
                        if (!self) return;
                        self->shownCoins = coins;
                        if (self->coinContainer) self->coinContainer->SetCoinNum(CoinContainer::CoinTypes::Main, coins);
                    },
                    coinTarget, kCoinCountSeconds)
                    .SetEase(Engine::Ease::Linear)
                    .SetTarget(this);
}

// ---- Pop and pulse ------------------------------------------------------------------------

Engine::Sequence MainScene::_DoScale(Engine::Transform* target, float from, float duration1, float toSize,
                                     float duration2, float endSize) {
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    // Callers chain delays and callbacks without testing, so a missing target still yields an
    // empty sequence.
    if (!target) return sequence;
    // Read before the next line overwrites it. The starting value is absolute, the two sizes are
    // factors: a scale of 2 with 0, 1.5 and 1 goes 0, 3, 2.
    const Engine::Vector3 scale = target->LocalScale();
    target->SetLocalScale(Engine::Vector3{from, from, from});
    sequence.Append(Engine::Tweens::Scale(target, scale * toSize, duration1));
    sequence.Append(Engine::Tweens::Scale(target, scale * endSize, duration2));
    return sequence;
}

}  // namespace Client::Game::Scene
