/*
 * Turns the saved progress into sliding pages of stage frames and handles the taps on them.
 * Control runs from Initialize through the resource callback into Build, which settles the
 * furthest stage, lays out the pages and ends with the tutorials. After that the arrow handlers
 * just change targetPage, and OnUpdate slides the pages until _SetPage makes currentPage equal to
 * it. The arrow, menu, buy and collection handlers first ask _IsActive, so an open dialog or
 * purchase flow keeps the input; a frame's tap goes through _StartStage, which leaves the scene.
 */
#include "Client/Game/Scene/StageSelectScene.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Client/Framework/Ads/ApplovinMax.h"
#include "Client/Framework/Analytics/GoogleAnaliticsManager.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Natives/AndroidBackKey.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/Scripts/ScriptEngineInitializer.h"
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Controllers/Tutorials/TutorialController.h"
#include "Client/Game/Dialog/CollectionDialog.h"
#include "Client/Game/Model/StageInfo.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Scene {

using Containers::UI::StageFrameContainer;
using Framework::Core::PlayerPrefsEx;
using Framework::UI::Dialog::DialogManager;
using Model::StageInfo;

namespace {

constexpr const char* kMusic = "death_sound1";
constexpr const char* kFastItemCount = "FastItemCount";
// The debug menu writes this key by the same literal, so a new spelling here needs the same change
// there.
constexpr const char* kCurrentPoint = "CurrentPoint";
constexpr const char* kMovieInterval = "MovieInterval";
constexpr const char* kOpenInfoDialog = "OpenInfoDialog";
constexpr const char* kCollectionTutorialCounted = "StageSelectSceneStage10";
constexpr const char* kCollectionTutorial = "StageSelectSceneStage20";
// Gates both the collection button and the collection tutorial, so the two appear from the same
// stage on.
constexpr int kCollectionStage = 20;
// Holds the whole frame grid: five columns end at 5 + 5 x 125 = 630 and six rows at 15 + 6 x 105 =
// 645.
constexpr Engine::Vector2 kPageSize{640, 700};

Engine::RectTransform* RectOf(Engine::GameObject* go) { return go ? go->GetTransformAs<Engine::RectTransform>() : nullptr; }

// A missing pivot counts as the origin, so the layout goes on without it.
Engine::Vector2 PlaceOf(const Engine::Ref<Engine::RectTransform>& rect) {
    const auto* r = rect.Get();
    return r ? r->AnchoredPosition() : Engine::Vector2{};
}

// Clears whatever placement a pooled object brings along. Callers run it after SetParent, as the
// values are relative to the parent, and before they set the anchored place.
void ResetTransform(Engine::RectTransform* rect) {
    rect->SetLocalPosition({0, 0, 0});
    rect->SetLocalRotation(Engine::Quaternion::Identity());
    rect->SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- Scene hooks ------------------------------------------------------------------

void StageSelectScene::Initialize() {
    if (auto* scripts = scriptEngineInitializer.Get()) {
        scripts->Initialize();
    } else {
        Engine::Log::Warning("StageSelectScene: no script engine initializer; no tutorial plays");
    }
    Engine::Log::Info("TitleScene.Initalize");
    Framework::Analitics::GoogleAnaliticsManager::Instance()->LogScreen("StageSelectScene");
    Engine::Screen::SetFullScreen(false);
    // The callbacks hold this reference instead of a raw pointer and look the scene up when they
    // run, so a call that comes after the scene is gone does nothing.
    Engine::Ref<StageSelectScene> self(this);
    Framework::Natives::AndroidBackKey::Instance()->Set([self] {
        if (StageSelectScene* scene = self.Get()) scene->OnBackKey();
    });
    // PlayTutorials hides the banner again when the collection tutorial plays.
    Framework::Ads::ApplovinMax::Instance()->ShowBanner(true);
    auto* sounds = Framework::Sounds::SoundManager::Instance();
    sounds->Initialize();
    sounds->LoadSE(seList);
    sounds->LoadBGM({kMusic});
    // Build waits for the loads requested above, because the sounds can be registered by name only
    // once they are there.
    Framework::Core::ResourceManager::Instance()->ResourcesLoaded([self] {
        StageSelectScene* scene = self.Get();
        if (!scene) return;
        // Registered by name, so the buttons' "click" and the map's clips play.
        auto* loaded = Framework::Sounds::SoundManager::Instance();
        loaded->SetSE(scene->seList);
        loaded->SetBGM({kMusic});
        scene->Build();
    });
}

void StageSelectScene::OnUpdate() {
    // The two are equal before the build and after each slide, so an idle map moves nothing.
    if (currentPage != targetPage) _MovePage(targetPage);
}

// ---- Building ------------------------------------------------------------------------

void StageSelectScene::WriteTexts() {
    // Reads the counts from the saved values on each call, so it can be called again after a
    // purchase. A text the scene lacks is skipped, and a missing count shows as 0.
    auto* texts = Framework::Localizations::LocalizeManager::Instance();
    if (auto* t = infomationText.Get())
        t->SetText(texts->GetText("STAGE_SELECT_MENU_USERID", Framework::Servers::UserIdManager::Instance()->userId(),
                                  Framework::Natives::NativeManager::Instance()->GetVersion()));
    if (auto* t = fastItemCountText.Get()) t->SetText("x" + std::to_string(PlayerPrefsEx::GetInt(kFastItemCount, 0)));
    if (auto* t = pointCounttext.Get()) t->SetText(":" + std::to_string(PlayerPrefsEx::GetInt(kCurrentPoint, 0)));
}

// The order matters: the furthest stage must be final before the pages are counted, the pages must
// exist before _SetPage places them, and the fade-in comes after both so that the player sees a
// finished map.
void StageSelectScene::Build() {
    WriteTexts();

    auto* stages = StageInfo::Instance();
    int forward = stages->GetForwordStage();
    if (forward < 1) {
        stages->SetForwordStage(1);
        forward = 1;
    } else {
        // The check stores the next stage itself and returns 1 when it opens one, which keeps this
        // local value in step with the saved one.
        forward += _CheckOpenDialog(forward);
    }
    if (forward > MaxBuiltStage) {
        Engine::Log::Warning(fmt::format("StageSelectScene: furthest stage {} is beyond {}; {} frames built", forward,
                                         MaxBuiltStage, MaxBuiltStage));
        forward = MaxBuiltStage;
    }

    // Rounds up to whole pages: stage 30 gives 29 / 30 + 1 = 1 page, stage 31 gives 30 / 30 + 1 =
    // 2. This needs forward to be at least 1, as ensured above.
    maxPage = (forward - 1) / PageCount + 1;
    currentPage = maxPage - 1;
    // With a width of 0 the pages all lie on the same place instead of side by side.
    screenWidth = pivotList.size() >= 3 ? std::fabs(PlaceOf(pivotList[0]).x - PlaceOf(pivotList[2]).x) : 0;
    if (pivotList.size() < 3) Engine::Log::Error("StageSelectScene: fewer than three page pivots");

    for (int i = 0; i < maxPage; ++i) BuildPage(i, forward);
    _SetPage(currentPage);
    Framework::Scenes::SceneManager::Instance()->FadeIn(FadeSeconds, "ColorFadeTransition");

    // Here forward already includes a stage that _CheckOpenDialog has just opened.
    if (auto* collection = collectionButton.Get()) collection->GetGameObject()->SetActive(forward >= kCollectionStage);
    PlayTutorials(forward);
}

// The collection tutorial goes first. While its script runs, the IsFinished test keeps the map's
// own tutorial from starting on top of it.
void StageSelectScene::PlayTutorials(int forward) {
    auto* scripts = Framework::Scripts::ScriptEngine::Instance();
    if (forward >= kCollectionStage && scripts->GetClearFlagCount(kCollectionTutorialCounted) == 0 &&
        scripts->IsExistLabel(kCollectionTutorial)) {
        Framework::Ads::ApplovinMax::Instance()->ShowBanner(false);
        scripts->Play(kCollectionTutorial, [] {});
    }
    if (!scripts->IsFinished()) return;
    using Controllers::Tutorials::TutorialController;
    const std::string label =
        TutorialController::Instance()->GetTutorialScenarioName(TutorialController::TutorialType::Map, forward);
    // An empty name means that the controller has no tutorial for this stage; a name without a
    // script label is skipped as well.
    if (!label.empty() && scripts->IsExistLabel(label)) scripts->Play(label, [] {});
}

// Makes one page and its frames from the pool. If a template is unusable it logs and returns,
// keeping what has been built so far, and Build goes on with the next page.
void StageSelectScene::BuildPage(int index, int forward) {
    auto* pool = Framework::Pools::ObjectPool::Instance();
    Engine::RectTransform* page = RectOf(pool->CreateGameObject(stageSheetPrefab));
    if (!page || !contentRoot) {
        Engine::Log::Error("StageSelectScene: no page template or no content root");
        return;
    }
    page->SetParent(contentRoot.Get(), false);
    ResetTransform(page);
    page->SetSizeDelta(kPageSize);
    // A first place relative to page 0; _SetPage moves the pages to the shown one after the last
    // is built.
    page->SetAnchoredPosition(PagePlace(index, 0));
    pageList.emplace_back(page);

    const int first = index * PageCount + 1;
    // The last page stops at the furthest stage: with forward 38, page 1 holds 31 to 38 rather
    // than 31 to 60.
    const int last = std::min(first + PageCount - 1, forward);
    Engine::Ref<StageSelectScene> self(this);
    for (int stage = first; stage <= last; ++stage) {
        auto* frame = pool->CreateGameObject<StageFrameContainer>(framePrefab);
        if (!frame) {
            Engine::Log::Error("StageSelectScene: the frame template has no StageFrameContainer");
            return;
        }
        auto* rect = RectOf(frame->GetGameObject());
        rect->SetParent(page, false);
        ResetTransform(rect);
        // Position within the page, counted from 0. Stage 38 on page 1 has k = 7, so column 2 and
        // row 1, placed at x = 2 x 125 + 5 = 255 and y = -105 - 15 = -120.
        const int k = stage - first;
        rect->SetAnchoredPosition({static_cast<float>(k % 5 * FrameWidth + 5),
                                   static_cast<float>(-(k / 5) * FrameHeight - 15)});
        auto* stages = StageInfo::Instance();
        frame->SetData(stage, stages->GetScore(stage), stages->GetResult(stage));
        if (stage == forward) frame->SetForword();
        frame->onClicked = [self](int s) {
            if (StageSelectScene* scene = self.Get()) scene->OnClick(s);
        };
        frameList.emplace_back(frame);
    }
}

// Opens the stage after a cleared furthest stage that is listed in UpdateStageList, and returns
// how many stages it opened. With 40 listed, cleared and not yet announced, it stores 41, sets
// "OpenInfoDialog40" and returns 1; otherwise it changes nothing and returns 0.
int StageSelectScene::_CheckOpenDialog(int forwardStage) {
    const auto& list = StageInfo::UpdateStageList;
    auto* stages = StageInfo::Instance();
    const std::string flag = kOpenInfoDialog + std::to_string(forwardStage);
    if (list.empty() || std::find(list.begin(), list.end(), forwardStage) == list.end() ||
        stages->GetResult(forwardStage) != StageInfo::Result::Clear || PlayerPrefsEx::GetInt(flag, 0) > 0)
        return 0;
    stages->SetForwordStage(forwardStage + 1);
    // The flag the check reads: the notice of this stage shows once.
    PlayerPrefsEx::SetInt(flag, 1, true);
    DialogManager::Instance()->ShowOkDialog(
        "", Framework::Localizations::LocalizeManager::Instance()->GetText("STAGE_SELECT_DIALOG_OPEN_NEW_STAGE", forwardStage + 1),
        [] {});
    return 1;
}

// ---- Pages ------------------------------------------------------------------------------

Engine::Vector2 StageSelectScene::PagePlace(int index, int page) const {
    const Engine::Vector2 centre = pivotList.size() >= 2 ? PlaceOf(pivotList[1]) : Engine::Vector2{};
    // Each page lies one width further right than the one before. With page 1 shown, index 1 sits
    // on the centre, index 0 one width to its left and index 2 one to its right.
    return {centre.x + screenWidth * static_cast<float>(index - page), centre.y};
}

// Puts the pages exactly in place and ends a slide by making both page numbers equal. The arrows
// are switched here, so a single page shows neither of them.
void StageSelectScene::_SetPage(int page) {
    for (std::size_t i = 0; i < pageList.size(); ++i)
        if (auto* p = pageList[i].Get()) p->SetAnchoredPosition(PagePlace(static_cast<int>(i), page));
    currentPage = targetPage = page;
    if (auto* go = leftButton.Get()) go->SetActive(page > 0);
    if (auto* go = rightButton.Get()) go->SetActive(page < maxPage - 1);
}

void StageSelectScene::_MovePage(int page) {
    // At most the whole distance: a long frame lands on the place.
    const float step = std::min(Engine::Time::DeltaTime() * SlideSpeed, 1.0f);
    for (std::size_t i = 0; i < pageList.size(); ++i) {
        auto* p = pageList[i].Get();
        if (!p) continue;
        const Engine::Vector2 target = PagePlace(static_cast<int>(i), page);
        const Engine::Vector2 left = target - p->AnchoredPosition();
        // The pages keep their spacing and so have the same distance left; the first one within
        // reach can decide for the rest.
        if (std::hypot(left.x, left.y) <= 1.0f) {
            _SetPage(targetPage);
            return;
        }
        // At dt 0.02 the step is 0.2, so 100 units left become 80, then 64: fast at first and
        // slower near the place.
        p->SetAnchoredPosition(p->AnchoredPosition() + left * step);
    }
    // Without pages no distance can end the slide, so the target is taken over at once.
    if (pageList.empty()) _SetPage(targetPage);
}

// ---- Buttons ------------------------------------------------------------------------------

bool StageSelectScene::_IsActive() const {
    if (DialogManager::Instance()->IsActive(true) || IsMenuOpen()) return true;
    const auto* purchaser = purchaserController.Get();
    if (purchaser && purchaser->IsFlowActive()) return true;
    auto* collection = collectionDialog.Get();
    return collection && collection->IsActive();
}

// A scene without a menu counts as closed, which is why OnBackKey may use the container directly
// after this test.
bool StageSelectScene::IsMenuOpen() const {
    const auto* menu = stageSelectMenuContainer.Get();
    return menu && menu->IsActive();
}

void StageSelectScene::OnClick(int stage) {
    if (starting || DialogManager::Instance()->IsActive(true) || IsMenuOpen()) return;
    _StartStage(stage);
}

void StageSelectScene::_StartStage(int stage) {
    // Set before the load begins, so a second tap during the fade cannot choose another stage.
    starting = true;
    // Stored before Load, which is given just the scene's name and the fade.
    StageInfo::Instance()->SetCurrentStage(stage);
    const int interval = PlayerPrefsEx::GetInt(kMovieInterval, 0);
    // Counts down by one per started stage and stays at 0: 2 becomes 1, then 0.
    if (interval > 0) PlayerPrefsEx::SetInt(kMovieInterval, interval - 1, true);
    Framework::Scenes::SceneManager::Instance()->Load("GameScene", FadeSeconds, "ColorFadeTransition");
}

void StageSelectScene::OnClickLeft() {
    if (_IsActive()) return;
    // Counts from the target, not the shown page, so quick taps add up. The arrows change only
    // when a slide ends, so one may still be tapped at the first page; the clamp holds it there.
    targetPage = std::max(targetPage - 1, 0);
}

void StageSelectScene::OnClickRight() {
    if (_IsActive()) return;
    targetPage = std::min(targetPage + 1, maxPage - 1);
}

void StageSelectScene::OnClickMenu() {
    if (_IsActive()) return;
    if (auto* menu = stageSelectMenuContainer.Get()) menu->SetActive(true);
}

void StageSelectScene::OnClickBuy() {
    if (_IsActive()) return;
    if (auto* purchaser = purchaserController.Get()) purchaser->ShowItemDialog([] {});
}

void StageSelectScene::OnClickCollection() {
    if (_IsActive()) return;
    if (auto* collection = collectionDialog.Get()) collection->Show([] {});
}

// Gives a standard dialog precedence, then closes an open menu, and otherwise opens it.
// OnClickMenu repeats the wider test, so the key does nothing during a purchase or over the
// collection.
void StageSelectScene::OnBackKey() {
    if (DialogManager::Instance()->IsActive(true)) return;
    if (IsMenuOpen()) {
        stageSelectMenuContainer->OnCancel();
        return;
    }
    OnClickMenu();
}

// The two restore keys name no pack and must be handled before the lookup.
void StageSelectScene::OnBuySuccess(const std::string& key) {
    using Controllers::PurchaserController;
    if (key == PurchaserController::RestoreSuccessKey) return;
    auto* texts = Framework::Localizations::LocalizeManager::Instance();
    if (key == PurchaserController::RestoreFailedKey) {
        DialogManager::Instance()->ShowOkDialog("", texts->GetText("DIALOG_PURCHASE_RESTORE_FAILED"), [] {});
        return;
    }
    const auto* item = PurchaserController::GetItemData(key);
    if (!item) {
        Engine::Log::Warning("StageSelectScene: a purchase of " + key + ", which names no pack");
        return;
    }
    if (item->count <= 0) return;
    // The controller has granted the pack in its save transaction already.
    Engine::Ref<StageSelectScene> self(this);
    // The shown counts are refreshed from the dialog's callback, not when it opens.
    DialogManager::Instance()->ShowOkDialog("", texts->GetText("PURCHASE_DIALOG_SUCCESS_ITEM", item->count), [self] {
        if (StageSelectScene* scene = self.Get()) scene->WriteTexts();
    });
}

}  // namespace Client::Game::Scene
