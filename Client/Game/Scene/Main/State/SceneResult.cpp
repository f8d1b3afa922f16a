/*
 * Once the board is solved, OnStart stores the rewards first and only then starts the display,
 * which runs as a chain: the caption's end calls ShowResult, its bar animation calls CountScore,
 * and the end of the count calls StepGauge, which lets OnTouched react. The later steps replay the
 * figures kept in words and gauge and never credit the wallet. Each delayed callback tests a
 * reference to the scene before it uses the state, since the scene's state machine holds the
 * state.
 */
#include "Client/Game/Scene/Main/State/SceneResult.h"

#include <climits>
#include <cmath>

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Game/Scene/MainScene.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Scene::Main::State {

using Framework::Ads::AdMob;
using Framework::Core::PlayerPrefsEx;
using Framework::Servers::CoinManager;
using Key = MainScene::SaveKey;

namespace {

constexpr const char* kAchievementTitle = "達成率";

// One more, stopping at the end of the int range.
int OneMore(int n) { return n < INT_MAX ? n + 1 : n; }

Engine::Transform* TransformOf(const Engine::Ref<Engine::GameObject>& go) { return go ? go->GetTransform() : nullptr; }

template <class T>
Engine::RectTransform* RectOf(const Engine::Ref<T>& component) {
    return component ? component->GetGameObject()->template GetTransformAs<Engine::RectTransform>() : nullptr;
}

template <class T>
void Show(const Engine::Ref<T>& component) {
    if (component) component->GetGameObject()->SetActive(true);
}

}  // namespace

void SceneResult::OnStart(const std::any&) {
    MainScene* scene = entity;
    words = scene->wordController ? scene->wordController->GetWordQuestionNum() : 0;
    // Read before the save below moves the counter on, because ShowResult must draw the bar as it
    // stood before this clear.
    gauge = scene->GetSaveKey(Key::GuageNum);
    nextShown = false;
    nextPressed = false;
    const int cleared = scene->GetSaveKey(Key::StageIndex);
    const bool gaugeFull = OneMore(gauge) >= MainScene::gaugeGoal;
    // With 5 words and a gauge of 3 the step reaches 4, so 5 + 5 + 10 = 20 coins are credited;
    // CountScore later flies 5 of them and StepGauge the other 15.
    const int coins = words + (gaugeFull ? words + MainScene::getAchieveGuageCoin : 0);
    const int coinsBefore = CoinManager::Instance()->Coins();

    // Everything the clear earns is saved now and together: a window closed
    // during the result loses none of it, nor gets the next stage without it.
    {
        Engine::PrefTransaction save;
        scene->SetSaveKey(Key::StageIndex, OneMore(cleared));
        // This counter picks the next puzzle of the same size, so it moves with the stage, or the
        // same puzzle would come up again.
        const std::string counter = MainScene::Key(scene->currentWordCount);
        PlayerPrefsEx::SetInt(counter, OneMore(PlayerPrefsEx::GetInt(counter, 0)), true);
        scene->SetSaveKey(Key::GuageNum, gaugeFull ? 0 : OneMore(gauge));
        CoinManager::Instance()->Add(coins, false);
        if (!save.Commit()) Engine::Log::Error("MainScene: the clear could not be saved");
    }
    scene->ShowCoins(coinsBefore);   // the label counts up as the coins land

    Framework::Analitics::FirebaseAnaliticsManager::Instance()->StageClear(cleared);
    Framework::Sounds::SoundManager::Instance()->PlaySE("clear");
    Engine::Ref<MainScene> owner(scene);
    const auto showResult = [this, owner] {
        if (owner) ShowResult();
    };
    // Without a caption container the result has to start directly, or the chain would stop here.
    if (scene->telopContainer) {
        scene->telopContainer->Play(Containers::TelopContainer::Telop::Clear, showResult);
    } else {
        showResult();
    }
}

void SceneResult::ShowResult() {
    MainScene* scene = entity;
    Show(scene->scoreContainer);
    Show(scene->achievementBar);
    if (scene->resultBgObject) scene->resultBgObject->SetActive(true);
    if (scene->scoreContainer) scene->scoreContainer->SetScore(0);
    if (scene->achievementBar) scene->achievementBar->Initialize(kAchievementTitle, gauge, MainScene::gaugeGoal);
    AdMob::Instance()->ShowBigBanner(true);

    scene->_DoScale(RectOf(scene->scoreContainer), 0, 0.3f, 1.5f, 0.3f, 1);
    if (!scene->achievementBar) {
        CountScore();
        return;
    }
    Engine::Ref<MainScene> owner(scene);
    Engine::Sequence bar = scene->_DoScale(RectOf(scene->achievementBar), 0, 0.3f, 1.5f, 0.3f, 1);
    // The callback time counts inside the sequence, after its delay: 0.3 + 0.3 puts CountScore at
    // 0.6 s, and that method's own 0.5 s delay gives the count's start at 1.1 s.
    bar.SetDelay(0.3f);
    bar.InsertCallback(0.3f, [this, owner] {
        if (owner) CountScore();
    });
}

void SceneResult::CountScore() {
    MainScene* scene = entity;
    Engine::Ref<MainScene> owner(scene);
    // Getter and setter are separate closures that outlive this call, so they share the running
    // value through the heap.
    auto shown = std::make_shared<float>(0.0f);
    Engine::Tweens::To<float>(
        [shown] { return *shown; },
        [shown, owner](float value) {
            *shown = value;
            if (owner && owner->scoreContainer) owner->scoreContainer->SetScore(static_cast<int>(std::floor(value)));
        },
        static_cast<float>(words), 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetDelay(0.5f)
        .SetTarget(scene)
        .OnStart([this, owner] {
            if (!owner) return;
            Engine::RectTransform* score = RectOf(owner->scoreContainer);
            owner->FlyCoins(words, score);
            // Starts from the present scale to avoid a jump, and ends at 1.2 times it, so the
            // score stays enlarged.
            if (score) owner->_DoScale(score, score->LocalScale().x, 0.5f, 1.3f, 0.2f, 1.2f);
        })
        .OnComplete([this, owner] {
            if (owner) StepGauge();
        });
}

void SceneResult::StepGauge() {
    MainScene* scene = entity;
    gauge = OneMore(gauge);
    if (scene->achievementBar) scene->achievementBar->SetProgress(gauge, MainScene::gaugeGoal);
    if (gauge >= MainScene::gaugeGoal) {
        // Cleared only after the bar has been drawn full at 4 of 4; the stored gauge already went
        // to 0 in OnStart.
        gauge = 0;
        scene->FlyCoins(words + MainScene::getAchieveGuageCoin, RectOf(scene->achievementBar));
    }
    if (scene->nextButton) {
        scene->nextButton->SetActive(true);
        scene->_DoScale(TransformOf(scene->nextButton), 0, 0.2f, 1.5f, 0.3f, 1).SetDelay(1.0f);
    }
    nextShown = true;
}

void SceneResult::OnTouched(int type, int /*value*/) {
    // nextPressed lets one press through, so a second tap can't ask for another interstitial or
    // load the scene twice.
    if (static_cast<MainScene::ButtonType>(type) != MainScene::ButtonType::NextButton || !nextShown || nextPressed) return;
    nextPressed = true;
    AdMob::Instance()->ShowBigBanner(false);
    AdMob::Instance()->ShowInterstitial(
        [owner = Engine::Ref<MainScene>(entity)] {
            if (owner) Framework::Scenes::SceneManager::Instance()->Load("MainScene", 0.25f, "ColorFadeTransition");
        },
        false);
}

}  // namespace Client::Game::Scene::Main::State
