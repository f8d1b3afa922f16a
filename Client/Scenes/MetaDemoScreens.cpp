/*
 * Creates a set of dialogs and a mock game screen for the debug meta scene and gives each a button
 * in the scene's entry list. Build makes everything up front, so an entry just shows an existing
 * object or changes a stored value. Most callbacks end in Say, which writes their outcome to the
 * scene's status line. Update drives what runs on time: the continue panel's clock and the
 * countdown on the video button. The progress bar moves only by presses, through StepProgress.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/MetaDemoScreens.h"

#include <algorithm>
#include <cmath>

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "Client/Game/Containers/Dialog/DeviceChangeDialogs.h"
#include "Client/Game/Containers/Dialog/MenuDialog.h"
#include "Client/Game/Containers/MenuContainer.h"
#include "Client/Game/Containers/UI/CounterGaugeContainer.h"
#include "Client/Game/Containers/UI/FailedContainer.h"
#include "Client/Game/Containers/UI/MovieButton.h"
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"
#include "Client/Game/Dialog/CollectionDialog.h"
#include "Client/Game/GameConfig.h"
#include "Client/Game/UI/RecordFrame.h"
#include "Client/Game/UI/StageProgressGauge.h"
#include "Client/Scenes/Collection.h"
#include "Client/Scenes/MetaGameDemo.h"
#include "Client/Scenes/MetaUi.h"
#include "Client/Scenes/OldWidgets.h"
#include "Client/Scenes/SettingsMenus.h"
#include "Client/Scenes/UiText.h"
#include "engine/core/time.h"

namespace Client::Scenes {

namespace {
using Framework::Core::PlayerPrefsEx;
constexpr Engine::Rect kGamePanelRect{0, 0, 640, 990};   // below the scene's title and status line
// Ends at 300 + 660 = 960, 30 below the panel's top, and starts 30 above the upper button row,
// which ends at 190 + 80 = 270.
constexpr Engine::Rect kGameRect{20, 300, 600, 660};
// A quarter is exact in a float, so four steps add up to exactly 1 and the fifth press finds a
// full bar.
constexpr float kProgressStep = 0.25f;
const char* MovableText(bool movable) { return movable ? "ゲージ：動く" : "ゲージ：止まる"; }
}  // namespace

void MetaDemoScreens::Build(MetaGameDemo& demo, Engine::RectTransform* canvas) {
    // Say reaches the status line through this reference, so it is set before any callback can
    // fire.
    owner = &demo;
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kMetaUiSpriteSheet});
    Framework::Ads::AdMob::Instance()->Initialize();
    // Without a server the id is made on the device.
    Framework::Servers::UserIdManager::Instance()->Initialize(std::string(Game::GameConfig::BundleId), [] {});
    // What a first start gives: the first skin and background, in use.
    for (const char* key : {"BuiedCubeItem1", "BuiedBgItem1", "CurrentCubeSheetIndex", "CurrentBackGroundIndex"})
        if (PlayerPrefsEx::GetInt(key, 0) <= 0) PlayerPrefsEx::SetInt(key, 1, true);

    stageMenu = InstantiateTemplate<Game::Containers::UI::StageSelectMenuContainer>(kStageSelectMenuTemplate, canvas);
    collectionDialog = InstantiateTemplate<Game::Dialog::CollectionDialog>(kCollectionDialogTemplate, canvas);
    dialog = InstantiateTemplate<Game::Containers::Dialog::MenuDialog>(kMenuDialogTemplate, canvas);
    showPassword = InstantiateTemplate<Game::Containers::Dialog::DeviceChangeShowPasswordDialog>(
        kDeviceChangeShowPasswordTemplate, canvas);
    inputPassword = InstantiateTemplate<Game::Containers::Dialog::DeviceChangeInputPasswordDialog>(
        kDeviceChangeInputPasswordTemplate, canvas);
    // Siblings draw in the order they are created. The game panel therefore lies over the dialogs
    // made above, and the continue panel and clip picker made below lie over the game panel.
    BuildGameScreen(canvas);
    // Over the game screen.
    failed = InstantiateTemplate<Game::Containers::UI::FailedContainer>(kFailedContainerTemplate, canvas);
    // The retry reports whether the reward was earned; this callback doesn't close the panel.
    failed->onRetry = [this] {
        Framework::Ads::AdMob::Instance()->ShowReward([this](bool earned) { Say(earned ? "コンティニュー！" : "動画は見られませんでした"); });
    };
    failed->onEnd = [this] {
        // The flag stops the count itself, and hiding the object makes Update skip its OnUpdate as
        // well.
        failed->enableTimeCount = false;
        failed->SetActive(false);
        Say("あきらめました");
    };
    failed->onCountFinished = [this] { Say("時間切れ"); };
    clips = InstantiateTemplate<Game::UI::RecordFrame>(kRecordFrameTemplate, canvas);

    demo.AddEntry("CollectionEntry", "コレクション", [this] { collectionDialog->Show([this] { Say("コレクションを閉じました"); }); });
    demo.AddEntry("PointsEntry", "+100 ポイント", [this] {
        PlayerPrefsEx::AddInt("CurrentPoint", 100, true);
        // The total is read back from the preferences, so the message shows the stored value and
        // not a separate counter.
        Say("コレクションポイント " + std::to_string(PlayerPrefsEx::GetInt("CurrentPoint", 0)));
    });
    demo.AddEntry("SettingsEntry", "設定", [this] { stageMenu->SetActive(true); });
    demo.AddEntry("MenuDialogEntry", "メニュー", [this] { dialog->Show([this] { Say("メニューを閉じました"); }); });
    // No callback is passed, so closing this dialog leaves the status line as it was.
    demo.AddEntry("ShowPasswordEntry", "パスワード表示", [this] { showPassword->Show(kSamplePassword, nullptr); });
    demo.AddEntry("InputPasswordEntry", "パスワード入力", [this] {
        inputPassword->Show([this](const std::string& text) { Say(std::to_string(text.size()) + " 文字を受け付けました"); },
                            [this] { Say("キャンセル"); });
    });
    demo.AddEntry("GameEntry", "ゲーム画面", [this] {
        gameScreen->SetActive(true);
        Say("ゲーム画面（代役）");
    });
}

// Leaves the finished panel inactive; the game entry shows it later. It runs before the continue
// panel and the clip picker exist, which works because the button handlers read those members at
// the time of the click.
void MetaDemoScreens::BuildGameScreen(Engine::RectTransform* canvas) {
    Engine::RectTransform* screen = Box("GamePanel", canvas, kGamePanelRect);
    screen->GetGameObject()->AddComponent<Engine::Image>()->SetColor(kPaper);   // takes every tap
    gameScreen = screen->GetGameObject();

    // The stand-in game canvas with the widgets of the earlier games.
    Engine::RectTransform* game = Box("GameCanvas", screen, kGameRect);
    SlicedImage(game->GetGameObject(), "cell")->SetColor({0.86f, 0.92f, 0.98f, 1});
    Label(Pinned("Caption", game, {0, 1}, {300, 36}, {16, -10}), 24, kInk, Engine::TextAnchor::MiddleLeft)
        ->SetText("ゲーム画面（代役）");
    progress = InstantiateTemplate<Game::UI::StageProgressGauge>(kStageProgressGaugeTemplate, game);
    progress->GetGameObject()->GetTransformAs<Engine::RectTransform>()->SetAnchoredPosition({0, 200});
    progress->SetText("1", "2");
    // Has to agree with the MovableText(true) caption given to the toggle button below.
    progress->SetGaugeMovable(true);
    auto* bar = InstantiateTemplate<Game::Containers::UI::CounterGaugeContainer>(kCounterGaugeTemplate, game);
    bar->GetGameObject()->GetTransformAs<Engine::RectTransform>()->SetAnchoredPosition({-10, 40});
    bar->SetTotalCount(10);
    // Black 6 and white 4 together fill the total of 10, and the clear count of 5 is half of it.
    bar->SetBlack(6);
    bar->SetWhite(4);
    bar->SetClearCount(5);
    counter = bar;
    auto* video = InstantiateTemplate<Game::Containers::UI::MovieButton>(kMovieButtonTemplate, game);
    video->GetGameObject()->GetTransformAs<Engine::RectTransform>()->SetAnchoredPosition({0, -180});
    video->button->onClick.AddListener(this, [this] {
        Framework::Ads::AdMob::Instance()->ShowReward([this](bool earned) { Say(earned ? "報酬を受け取りました" : "動画は見られませんでした"); });
    });
    movie = video;

    LabelledButton(Box("ProgressButton", screen, {30, 190, 280, 80}), "button_green", "進む", 30)
        ->onClick.AddListener(this, [this] { StepProgress(); });
    Engine::Button* movable = LabelledButton(Box("MovableButton", screen, {330, 190, 280, 80}), "button_green",
                                             MovableText(true), 30);
    // The caption is reached by the child name "Text" and kept, so the toggle can rewrite it
    // without searching again.
    movableLabel = movable->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Engine::Text>();
    movable->onClick.AddListener(this, [this] {
        // The gauge's own flag is the single state: it is flipped here and read back for the
        // caption, so the two can't drift apart.
        progress->SetGaugeMovable(!progress->movable);
        movableLabel->SetText(MovableText(progress->movable));
    });
    LabelledButton(Box("ContinueButton", screen, {30, 94, 280, 80}), "button_green", "コンティニュー", 30)
        ->onClick.AddListener(this, [this] { failed->Play(); });
    LabelledButton(Box("ClipsButton", screen, {330, 94, 280, 80}), "button_green", "録画", 30)
        ->onClick.AddListener(this, [this] { clips->Show(true, [this] { Say("録画を閉じました"); }); });
    // Closing merely hides the screen. Stage and progress are still there when it is opened again.
    LabelledButton(Pinned("CloseButton", screen, {0.5f, 0}, {240, 70}, {0, 12}), "button_blue", "閉じる", 30)
        ->onClick.AddListener(this, [this] { gameScreen->SetActive(false); });

    // The scene menu's opener at the top right of the game screen.
    menu = InstantiateTemplate<MenuContainer>(kMenuContainerTemplate, screen);
    // Just the game area is handed over, not the whole screen, so the buttons below it aren't part
    // of what the menu hides.
    menu->gameCanvas = game->GetGameObject();
    screen->GetGameObject()->SetActive(false);
}

// A quarter on while the bar is movable; from full, the bar empties and shows the next stage.
void MetaDemoScreens::StepProgress() {
    Game::UI::StageProgressGauge* bar = progress.Get();
    if (!bar) return;
    // A fixed bar returns before progressShown changes, so the next step after releasing it goes
    // on from the value on display.
    if (!bar->movable) {
        Say("ゲージは止まっています");
        return;
    }
    // Example: after four presses on stage 1 the bar is full. The fifth empties it, sets the
    // captions to "2" and "3" and returns, so that press doesn't also add a quarter.
    if (progressShown >= 1) {
        progressShown = 0;
        bar->ResetProgress(Game::UI::StageProgressGauge::kFadeSeconds);
        ++stage;
        bar->SetText(std::to_string(stage), std::to_string(stage + 1));
        Say("ステージ " + std::to_string(stage));
        return;
    }
    progressShown = std::min(1.0f, progressShown + kProgressStep);
    bar->SetProgress(progressShown);
    // Rounding rather than cutting off keeps the percentage whole: 0.75 gives 75.
    Say("ゲージ " + std::to_string(static_cast<int>(std::lround(progressShown * 100))) + "%");
}

// The countdown doesn't look at whether the game screen is open, so it can run out before the
// screen is first shown.
void MetaDemoScreens::Update() {
    if (failed && failed->GetGameObject()->ActiveSelf()) failed->OnUpdate();
    if (!movie) return;
    movieRest = std::max(0.0f, movieRest - Engine::Time::DeltaTime());
    // Rounded up, so 74.2 seconds left show as 75 and 0 appears only when the time is really over.
    const int shown = static_cast<int>(std::ceil(movieRest));
    // The button is updated when the whole second changes, not every frame. movieShown starts at
    // -1, which no countdown value equals, so the first frame sets it too.
    if (shown != movieShown) {
        movieShown = shown;
        movie->Set(shown);
    }
}

// The text is dropped quietly if the scene or its status label is gone, as can happen when a
// callback arrives late.
void MetaDemoScreens::Say(const std::string& text) {
    if (MetaGameDemo* demo = owner.Get())
        if (Engine::Text* status = demo->StatusText()) status->SetText(text);
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
