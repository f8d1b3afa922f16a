/*
 * Handles the playing state of the puzzle scene: it advances the board each frame and turns button
 * codes into hints, coin payments and videos. Each button checks its conditions, may ask a
 * question, and acts in a callback that can come much later. Callbacks therefore hold a scene
 * reference and test it before use, and the paid actions repeat their conditions before taking
 * coins. Saved click flags decide whether a question is shown again.
 */
#include "Client/Game/Scene/Main/State/SceneIdle.h"

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Scene/MainScene.h"

namespace Client::Game::Scene::Main::State {

using Framework::Ads::AdMob;
using Framework::Core::CompositeFormat;
using Framework::Servers::CoinManager;
using Framework::UI::Dialog::DialogManager;
using Button = MainScene::ButtonType;
using Key = MainScene::SaveKey;

namespace {

constexpr const char* kVideoFailed = "動画の再生に失敗しました";

int Coins() { return CoinManager::Instance()->Coins(); }

// Prefers the manager set on the scene and falls back to the shared one.
DialogManager* Dialogs(MainScene* scene) {
    return scene->dialogManager ? scene->dialogManager.Get() : DialogManager::Instance();
}

// A scene without a cover object counts as uncovered, so both clue buttons then do nothing and no
// coins are taken.
bool ClueCovered(MainScene* scene) { return scene->perfectHintObject && scene->perfectHintObject->ActiveSelf(); }

bool CanHint(MainScene* scene) { return scene->wordController && scene->wordController->CanSetAnswer(); }

// The paid hint itself: checked again, since the answer of a question comes later.
void PayForHint(MainScene* scene) {
    // Coins or the cursor cell may have changed while the question was open. Without this second
    // check the price could be taken with no kana to place.
    if (Coins() < MainScene::hintCoinNum || !CanHint(scene)) return;
    scene->AddCoin(-MainScene::hintCoinNum);
    scene->wordController->SetAnswer();
}

void PayForPerfectHint(MainScene* scene) {
    if (Coins() < MainScene::perfectHintCoinNum || !ClueCovered(scene)) return;
    scene->AddCoin(-MainScene::perfectHintCoinNum);
    // Removing the cover also makes ClueCovered false, so a further tap can't charge for the same
    // clue.
    scene->perfectHintObject->SetActive(false);
}

// The kana is placed in the callback, not here, so the player gets it only after the interstitial.
// The controller is looked up again at that point, as the scene may have gone meanwhile.
void FreeHint(const Engine::Ref<MainScene>& scene) {
    AdMob::Instance()->ShowInterstitial(
        [scene] {
            if (scene && scene->wordController) scene->wordController->SetAnswer();
        },
        true);
}

// The answer of a Yes/No question, for a scene that may be gone by then.
DialogManager::SelectedAction OnYes(MainScene* owner, void (*action)(MainScene*)) {
    // The action is a plain function pointer, so the lambdas passed in can't capture a raw scene
    // pointer; they get the scene as an argument once the reference has been tested. Any result
    // other than Yes does nothing.
    return [scene = Engine::Ref<MainScene>(owner), action](int yes) {
        if (yes == static_cast<int>(DialogManager::Result::Yes) && scene) action(scene.Get());
    };
}

}  // namespace

void SceneIdle::OnUpdate() {
    MainScene* scene = entity;
    if (!scene->wordController) return;
    scene->wordController->OnUpdate();
    // Tested after the controller's update, so a board solved in this frame leads to Result
    // without waiting for the next.
    if (scene->wordController->IsGameClear())
        scene->fsmController->ChangeState(std::string(MainScene::Name(MainScene::State::Result)));
}

void SceneIdle::OnTouched(int type, int /*value*/) {
    switch (static_cast<Button>(type)) {
        case Button::HintButton: OnHint(); break;
        case Button::FreeHintButton: OnFreeHint(); break;
        case Button::PerfectHintButton: OnPerfectHint(); break;
        case Button::AddCoinButton: OnAddCoin(); break;
        case Button::FreePerfectHintButton: OnFreePerfectHint(); break;
        default: break;   // Next and Option do nothing here
    }
}

void SceneIdle::OnHint() {
    MainScene* scene = entity;
    // Checked before asking, so the player is never offered a hint that can't be paid for or
    // placed.
    if (Coins() < MainScene::hintCoinNum || !CanHint(scene)) return;
    if (scene->GetSaveKey(Key::HintClicked) != 0) {
        PayForHint(scene);
        return;
    }
    Dialogs(scene)->ShowYesNoDialog("ヒント", CompositeFormat::Format("コイン{0}枚を消費してヒントを得る", MainScene::hintCoinNum),
                                    OnYes(scene, [](MainScene* s) {
                                        // Written only on Yes: a player who declines is asked
                                        // again next time, unlike with the free hint.
                                        s->SetSaveKey(Key::HintClicked, 1);
                                        PayForHint(s);
                                    }));
}

void SceneIdle::OnFreeHint() {
    MainScene* scene = entity;
    // The interstitial must be ready before the click is counted; a tap without one leaves the
    // single question unused.
    if (!AdMob::Instance()->IsInterstitialReady() || !CanHint(scene)) return;
    const int asked = scene->GetSaveKey(Key::FreeHintClicked);
    if (asked != 0) {
        FreeHint(scene);
        return;
    }
    // Counted before the answer: the question is asked once, whatever it is.
    scene->SetSaveKey(Key::FreeHintClicked, asked + 1);
    Dialogs(scene)->ShowYesNoDialog("無料ヒント", "5秒程度の短い動画を視聴してヒントを見ますか？",
                                    OnYes(scene, [](MainScene* s) { FreeHint(s); }));
}

void SceneIdle::OnPerfectHint() {
    MainScene* scene = entity;
    if (Coins() < MainScene::perfectHintCoinNum || !ClueCovered(scene)) return;
    if (scene->GetSaveKey(Key::PerfectHintClicked) != 0) {
        PayForPerfectHint(scene);
        return;
    }
    Dialogs(scene)->ShowYesNoDialog(
        "完全ヒント", CompositeFormat::Format("コイン{0}消費してヒントを見ますか？", MainScene::perfectHintCoinNum),
        OnYes(scene, [](MainScene* s) {
            // As with the paid kana, the flag is set only by a Yes, and from then on a tap pays at
            // once.
            s->SetSaveKey(Key::PerfectHintClicked, 1);
            PayForPerfectHint(s);
        }));
}

void SceneIdle::OnAddCoin() {
    MainScene* scene = entity;
    // Read once and carried through the whole chain, so the number shown and the number stored
    // agree: with 3 left the message shows 3, and 2 is saved at the end.
    const int left = scene->GetSaveKey(Key::GetFreeCoinLife);
    const std::string message = CompositeFormat::Format("動画広告を視聴してコインを{0}枚ゲットしますか？（{1}/{2}）",
                                                        MainScene::getFreeCoinNum, left, MainScene::getFreeCoinMaxLife());
    Dialogs(scene)->ShowYesNoDialog("コインをゲット", message, [owner = Engine::Ref<MainScene>(scene), left](int yes) {
        MainScene* s = owner.Get();
        if (yes != static_cast<int>(DialogManager::Result::Yes) || !s) return;
        // Tested after the answer, so the question also appears with 0 left, and the limit message
        // replaces the video.
        if (left <= 0) {
            Dialogs(s)->ShowOkDialog("", "1日の回数上限に達しました", nullptr);
            return;
        }
        AdMob::Instance()->ShowReward([owner, left](bool success) {
            // The reference is resolved anew in each callback, because the scene can go away
            // during the question, the video or the closing message.
            MainScene* s = owner.Get();
            if (!s) return;
            if (!success) {
                Dialogs(s)->ShowOkDialog("", kVideoFailed, nullptr);
                return;
            }
            // Coins are added before the message opens. Without a coin container the animation
            // gets a null canvas.
            s->AddCoinAnimation(MainScene::getFreeCoinNum, s->coinContainer ? s->coinContainer->canvas.Get() : nullptr);
            Dialogs(s)->ShowOkDialog("", CompositeFormat::Format("コインを{0}枚ゲットしました！", MainScene::getFreeCoinNum),
                                     [owner, left] {
                                         if (MainScene* s = owner.Get()) s->SetSaveKey(Key::GetFreeCoinLife, left - 1);
                                     });
        });
    });
}

// Neither coins nor a click flag play a part here, so the question comes up on each tap while the
// clue is covered.
void SceneIdle::OnFreePerfectHint() {
    MainScene* scene = entity;
    if (!ClueCovered(scene)) return;
    Dialogs(scene)->ShowYesNoDialog(
        "無料完全ヒント", "15〜30秒程度の短い動画広告を視聴して完全なヒントを見ますか？",
        OnYes(scene, [](MainScene* s) {
            AdMob::Instance()->ShowReward([owner = Engine::Ref<MainScene>(s)](bool success) {
                MainScene* scene = owner.Get();
                if (!scene) return;
                if (!success) {
                    Dialogs(scene)->ShowOkDialog("", kVideoFailed, nullptr);
                } else if (scene->perfectHintObject) {
                    scene->perfectHintObject->SetActive(false);
                }
            });
        }));
}

}  // namespace Client::Game::Scene::Main::State
