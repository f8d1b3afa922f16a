// The settings menus over their scene data: volume steps, switches whose
// labels follow the store, the menu dialog's buttons on pointer down, the
// effect-reduction dialogs, the feedback form addresses and the store page,
// the password dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/Dialog/DeviceChangeDialogs.h"
#include "Client/Game/Containers/Dialog/MenuDialog.h"
#include "Client/Game/Containers/MenuContainer.h"
#include "Client/Game/Containers/UI/MenuSettings.h"
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"
#include "Client/Game/GameConfig.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/SettingsMenus.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/pref_store_wrappers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_canvas.h"

namespace {

using Client::MenuContainer;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Localizations::LocalizeManager;
using Client::Framework::UI::Dialog::DialogManager;
using Client::Framework::UI::Dialog::TextDialog;
using Client::Game::Containers::Dialog::DeviceChangeInputPasswordDialog;
using Client::Game::Containers::Dialog::DeviceChangeShowPasswordDialog;
using Client::Game::Containers::Dialog::MenuDialog;
using Client::Game::Containers::UI::StageSelectMenuContainer;
using ButtonType = StageSelectMenuContainer::ButtonType;

// Builds the three menus and the standard dialogs from their templates on one canvas, over a store
// that records its commits. Tests either call a menu's click handler directly or tap through the
// harness when the input path itself matters.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // The store goes to Prefs, while the record is shared with the fixture, so a test can
        // count commits and make them fail.
        Engine::Prefs::Use(std::make_unique<Testing::RecordingPrefStore>(record));
        // No such file exists yet, so settings are unset until a test calls WriteSettings.
        Engine::Settings::SetFile(dir / "settings.json");
        // Order matters from here on: the texts are there before LocalizeManager starts, and the
        // templates are registered before any of them is instantiated.
        texts.emplace();
        ASSERT_TRUE(texts->Loaded());
        LocalizeManager::Instance()->Initialize();
        Client::Scenes::RegisterStandardDialogTemplates();
        Client::Scenes::RegisterSettingsMenuTemplates();
        canvas = Testing::BuildCanvas();
        manager = Client::Scenes::AddStandardDialogs(canvas);
        stageMenu = Client::Scenes::InstantiateTemplate<StageSelectMenuContainer>(Client::Scenes::kStageSelectMenuTemplate, canvas);
        menu = Client::Scenes::InstantiateTemplate<MenuContainer>(Client::Scenes::kMenuContainerTemplate, canvas);
        menuDialog = Client::Scenes::InstantiateTemplate<MenuDialog>(Client::Scenes::kMenuDialogTemplate, canvas);
        // A failed assertion in SetUp makes the test framework skip the test body, so the tests
        // use these pointers without checking them.
        ASSERT_TRUE(stageMenu && menu && menuDialog);
        h.Step();
    }
    void TearDown() override {
        // The world goes first, while the texts and the store its objects use are still there. The
        // settings then point to a file that is never written, so nothing set here reaches the
        // next test.
        Engine::World::Reset();
        texts.reset();
        Engine::Prefs::UseMemory();
        Engine::Settings::SetFile(dir / "none.json");
    }

    // The reload is needed because the path was set in SetUp, before the file had any content.
    void WriteSettings(const std::string& json) {
        dir.Write("settings.json", json);
        Engine::Settings::Reload();
    }
    static Client::Framework::Sounds::SoundVolume& Volume() {
        return Client::Framework::Sounds::SoundManager::Instance()->volume;
    }
    // A missing key also reads 0, so a test that must tell deleted from zero has to use HasKey.
    static int Saved(const std::string& key) { return PlayerPrefsEx::GetInt(key, 0); }
    // The enum's number is the index into buttonList, so the order of ButtonType and the order of
    // the buttons in the panel must stay the same.
    std::string StageLabel(ButtonType type) const { return stageMenu->buttonList[static_cast<int>(type)]->GetText(); }
    std::string MenuLabel(int index) const { return menu->buttonList[index]->GetText(); }
    // The dialog's buttons are looked up by name, MenuButton0 and so on. For a missing one the
    // text "(none)" makes the expectation fail readably instead of following a null pointer.
    std::string DialogLabel(int index) const {
        Engine::Transform* button = menuDialog->scrollRoot->Find("MenuButton" + std::to_string(index));
        return button ? button->Find("Text")->GetGameObject()->GetComponent<Engine::Text>()->GetText() : "(none)";
    }
    // The transform must exist and be a RectTransform; the cast is not checked.
    Engine::Vector2 Centre(Engine::Transform* t) const {
        return dynamic_cast<Engine::RectTransform*>(t)->ScreenRect().center();
    }
    // Opens the menu dialog and waits for its animation.
    void OpenMenuDialog() {
        menuDialog->Show(nullptr);
        h.Step(20);
    }
    // Gives null when no dialog is open or the open one is no TextDialog, so callers first assert
    // which dialog is current.
    TextDialog* OpenStandardDialog() { return dynamic_cast<TextDialog*>(manager->currentDialog.Get()); }
    // Waits 15 frames before the tap so that the dialog has opened, then at most 60 for it to
    // close.
    void CloseOk() {
        h.Step(15);
        h.Tap(Centre(manager->okDialog->dialog->Find("OkButton")));
        for (int i = 0; i < 60 && manager->IsActive(); ++i) h.Step();
    }

    Engine::Testing::Harness h;
    Testing::TempDir dir;
    std::shared_ptr<Testing::PrefStoreRecord> record = std::make_shared<Testing::PrefStoreRecord>();
    // Optional, so that SetUp and TearDown decide when the texts come and go, and not the
    // fixture's own lifetime.
    std::optional<Testing::PackagedTexts> texts;
    Engine::RectTransform* canvas = nullptr;
    DialogManager* manager = nullptr;
    StageSelectMenuContainer* stageMenu = nullptr;
    MenuContainer* menu = nullptr;
    MenuDialog* menuDialog = nullptr;
};

// Every menu's music button steps 0.5 -> 0.75 -> 1.0 -> OFF -> 0.25, and its
// label shows the step.
TEST_F(Settings, VolumeStepsWrapToOffAndEveryMenuLabelsThem) {
    struct Menu {
        const char* name;
        std::function<void()> press;
        std::function<std::string()> label;
        const char* format;   // the label with "%s" for the value
    };
    // DialogLabel finds its buttons under the dialog's scroll root, so the dialog is opened before
    // any label is read.
    OpenMenuDialog();
    const Menu menus[] = {
        {"stage select", [&] { stageMenu->OnClick(ButtonType::BGM); }, [&] { return StageLabel(ButtonType::BGM); }, "BGM: %s"},
        {"menu dialog", [&] { menuDialog->OnClickButtons(0); }, [&] { return DialogLabel(0); }, "BGM %s"},
        {"scene menu", [&] { menu->OnClick(2); }, [&] { return MenuLabel(2); }, "サウンド %s"},
    };
    // Each press adds a quarter; from 1.0 it goes to 0 and not to 1.25. Quarters are exact in
    // binary, so the steps gather no rounding error and 0.75 * 100 is cast to exactly 75.
    const std::pair<float, const char*> steps[] = {{0.75f, "75%"}, {1.0f, "100%"}, {0.0f, "OFF"}, {0.25f, "25%"}};
    for (const Menu& m : menus) {
        SCOPED_TRACE(m.name);
        // Each menu starts from the same volumes, because all of them work on the one shared sound
        // volume. The effects are set as well, since the scene menu's button changes both.
        Volume().SetBGM(0.5f);
        Volume().SetSE(0.5f);
        for (const auto& [volume, shown] : steps) {
            m.press();
            EXPECT_FLOAT_EQ(Volume().BGM(), volume);
            EXPECT_EQ(Saved("SoundBGMVolume"), static_cast<int>(volume * 100));
            std::string expected = m.format;
            // Puts the shown value in place of the two characters %s: "BGM: %s" with 75% becomes
            // "BGM: 75%".
            expected.replace(expected.find("%s"), 2, shown);
            EXPECT_EQ(m.label(), expected);
        }
    }
    // The effect buttons of the two settings panels step alone.
    Volume().SetBGM(0.25f);
    // The first press takes the effects from 0.75 to 1.0 and the second, from the other menu,
    // wraps them to 0. The music must still be at 0.25 afterwards.
    Volume().SetSE(0.75f);
    stageMenu->OnClick(ButtonType::SE);
    EXPECT_FLOAT_EQ(Volume().SE(), 1.0f);
    EXPECT_EQ(StageLabel(ButtonType::SE), "SE: 100%");
    menuDialog->OnClickButtons(1);
    EXPECT_FLOAT_EQ(Volume().SE(), 0.0f);
    EXPECT_EQ(DialogLabel(1), "SE OFF");
    EXPECT_FLOAT_EQ(Volume().BGM(), 0.25f);
}

// The scene menu's sound button raises both and tests only the music; an
// effect volume above 1 is kept as 1.
TEST_F(Settings, SceneMenuSoundFollowsTheMusicOnly) {
    struct Case {
        float bgm, se;
        float bgmAfter, seAfter;
    };
    // In the first row the music is at 1.0 and wraps, and the effects go to 0 with it although
    // they were only at 0.5. In the last row both rise by a quarter, so the distance between them
    // stays.
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 0.0f},
        {0.5f, 1.0f, 0.75f, 1.0f},   // 1.25 asked, 1 kept
        {0.0f, 0.25f, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bgm) + "/" + std::to_string(c.se));
        Volume().SetBGM(c.bgm);
        Volume().SetSE(c.se);
        menu->OnClick(2);
        EXPECT_FLOAT_EQ(Volume().BGM(), c.bgmAfter);
        EXPECT_FLOAT_EQ(Volume().SE(), c.seAfter);
        // The store holds whole percent of the volume that was kept, so the middle row saves 100
        // and not 125.
        EXPECT_EQ(Saved("SoundSEVolume"), static_cast<int>(c.seAfter * 100));
    }
}

// Each switch writes 1 from 0 and 0 from anything else at once, and its
// label reads the store again.
TEST_F(Settings, SwitchesSaveAtOnceAndTheirLabelsFollowTheStore) {
    struct Switch {
        const char* key;
        std::function<void()> press;
        std::function<std::string()> label;
        const char* whenOne;
        const char* whenZero;
    };
    // Vibration is listed twice because two menus switch the same key. BloodEffectOff is the
    // reverse of the others: its key says off, so a stored 1 gives the label that ends in OFF.
    const Switch switches[] = {
        {"Vibration", [&] { stageMenu->OnClick(ButtonType::Vibration); }, [&] { return StageLabel(ButtonType::Vibration); },
         "バイブレーション ON", "バイブレーション OFF"},
        {"Vibration", [&] { menu->OnClick(3); }, [&] { return MenuLabel(3); }, "バイブレーション ON", "バイブレーション OFF"},
        {"ReplayMode", [&] { stageMenu->OnClick(ButtonType::ReplayMode); }, [&] { return StageLabel(ButtonType::ReplayMode); },
         "録画 ON", "録画 OFF"},
        {"BloodEffectOff", [&] { stageMenu->OnClick(ButtonType::Blood); }, [&] { return StageLabel(ButtonType::Blood); },
         "流血表現 OFF", "流血表現 ON"},
        {"InputArrowType", [&] { stageMenu->OnClick(ButtonType::InputType); }, [&] { return StageLabel(ButtonType::InputType); },
         "操作方法 矢印", "操作方法 サークル"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.key);
        // 5 is neither of the two values a switch writes. The first press must turn it into 0,
        // which a switch that only tested for 1 would get wrong.
        PlayerPrefsEx::SetInt(s.key, 5, true);
        // Empties the commit count, because the SetInt above commits too. The count after the
        // press then covers the press alone.
        record->CommitsSinceLastCall();
        s.press();
        EXPECT_EQ(Saved(s.key), 0);
        EXPECT_EQ(record->CommitsSinceLastCall(), 1);
        EXPECT_EQ(s.label(), s.whenZero);
        s.press();
        EXPECT_EQ(Saved(s.key), 1);
        EXPECT_EQ(s.label(), s.whenOne);
        s.press();
        EXPECT_EQ(Saved(s.key), 0);
        EXPECT_EQ(s.label(), s.whenZero);
    }
    // The loop pressed each switch three times, 5 to 0 to 1 to 0, so vibration is off here. One
    // more press turns it on, and NativeManager must see that without being told.
    EXPECT_FALSE(Client::Framework::Natives::NativeManager::Instance()->isVibration());
    menu->OnClick(3);
    EXPECT_TRUE(Client::Framework::Natives::NativeManager::Instance()->isVibration());
}

// The panel reads the store when it opens, so both values are saved first. The report text is
// shown just when the panel is closed.
TEST_F(Settings, StageSelectPanelOpensWithTheStoreAndIgnoresPressesUnderAQuestion) {
    PlayerPrefsEx::SetInt("TotalInfectCount", 1234, true);
    PlayerPrefsEx::SetInt("InputArrowType", 1, true);
    EXPECT_FALSE(stageMenu->IsActive());
    EXPECT_TRUE(stageMenu->reportText->ActiveSelf());
    stageMenu->SetActive(true);
    EXPECT_TRUE(stageMenu->IsActive());
    EXPECT_FALSE(stageMenu->reportText->ActiveSelf());
    EXPECT_EQ(stageMenu->totalInfectCountText->GetText(), "累計感染数 1234");
    EXPECT_EQ(StageLabel(ButtonType::InputType), "操作方法 矢印");

    Volume().SetBGM(0.5f);
    // Opens the yes/no question. While it is the current dialog the panel ignores its own buttons,
    // so the music keeps its 0.5 and even Cancel does not close the panel.
    stageMenu->OnClick(ButtonType::GoToTitle);
    h.Step();
    ASSERT_EQ(manager->currentDialog, manager->yesNoDialog);
    EXPECT_EQ(OpenStandardDialog()->messageText->GetText(), "タイトルに戻りますか？");
    stageMenu->OnClick(ButtonType::BGM);
    stageMenu->OnClick(ButtonType::Cancel);
    EXPECT_FLOAT_EQ(Volume().BGM(), 0.5f);
    EXPECT_TRUE(stageMenu->IsActive());

    // Starts only now, so the scene name below can come only from the answer Yes and what follows
    // it.
    Engine::LogCapture log;
    h.Step(15);
    h.Tap(Centre(manager->yesNoDialog->dialog->Find("YesButton")));
    h.Step(40);
    EXPECT_TRUE(log.Contains("TitleScene"));   // this game has no title scene: only logged
    // With the question gone, the same panel closes again and the report text returns.
    stageMenu->OnCancel();
    EXPECT_FALSE(stageMenu->IsActive());
    EXPECT_TRUE(stageMenu->reportText->ActiveSelf());
}

TEST_F(Settings, SceneMenuOpensOverTheGameAndClosesBackToIt) {
    Engine::GameObject* game = Engine::GameObject::Create("GameCanvas");
    // The menu hides this object while it is open and shows it again on closing, so the test
    // supplies one.
    menu->gameCanvas = game;
    std::vector<MenuContainer::State> states;
    int menuButtons = 0;
    menu->onClicked = [&](MenuContainer::State s) { states.push_back(s); };
    menu->onClickMenuButton = [&] { ++menuButtons; };
    EXPECT_FALSE(menu->IsActive());
    // A real tap on the button, while the later presses call OnClick by index.
    h.Tap(Centre(menu->GetTransform()->Find("MenuButton")));
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(game->ActiveSelf());
    EXPECT_EQ(menuButtons, 1);
    EXPECT_EQ(MenuLabel(4), "言語: 日本語");
    // Nothing has been saved in this test, so sound and vibration both start as OFF.
    EXPECT_EQ(MenuLabel(2), "サウンド OFF");
    EXPECT_EQ(MenuLabel(3), "バイブレーション OFF");
    EXPECT_EQ(menu->versionText->GetText(), "Ver. " + Client::Framework::Natives::NativeManager::Instance()->GetVersion());
    menu->OnClick(1);
    EXPECT_FALSE(menu->IsActive());
    EXPECT_TRUE(game->ActiveSelf());
    EXPECT_EQ(states, (std::vector<MenuContainer::State>{MenuContainer::State::Open, MenuContainer::State::Close}));
    menu->OnClick(7);   // no such button
    EXPECT_FALSE(menu->IsActive());
}

// The wipe must be a single commit: with several, a stop between two of them would leave a store
// with some entries gone and others kept.
TEST_F(Settings, DeleteAllIsOneCommitBeforeTheBootSceneLoads) {
    PlayerPrefsEx::SetInt("CurrentPoint", 300, true);
    PlayerPrefsEx::SetString("UserId", "abc", true);
    // Drops the two commits of the lines above from the count.
    record->CommitsSinceLastCall();
    Engine::LogCapture log;
    menu->OnClick(0);
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("CurrentPoint"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("UserId"));
    // Scene loading takes some frames, so the name is looked for only after them, while the
    // entries are already gone straight after the press.
    h.Step(40);
    EXPECT_TRUE(log.Contains("BootScene"));
}

// A failed commit keeps every entry.
TEST_F(Settings, DeleteAllWhoseCommitFailsKeepsEverything) {
    PlayerPrefsEx::SetInt("CurrentPoint", 300, true);
    // Fails only the commit of the press. It is switched back before the read, so later commits
    // work again.
    record->failCommits = true;
    menu->OnClick(0);
    record->failCommits = false;
    // Saved gives 0 for a missing key, so 300 proves that the entry is still there.
    EXPECT_EQ(Saved("CurrentPoint"), 300);
}

// Opens the dialog, hides it and opens it again; the second opening must find the buttons of the
// first.
TEST_F(Settings, MenuDialogBuildsItsButtonsOnceAndReactsOnPointerDown) {
    OpenMenuDialog();
    menuDialog->Hide(nullptr);
    h.Step(20);
    // Starts after the first opening, so the line Initialize:True must come from the second one.
    Engine::LogCapture log;
    OpenMenuDialog();
    EXPECT_TRUE(log.Contains("Initialize:True"));
    int buttons = 0;
    for (int i = 0; i < 5; ++i) buttons += menuDialog->scrollRoot->Find("MenuButton" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(buttons, 5);
    // Finding five names shows that none is missing, and five children show that none is doubled:
    // a second build would leave ten.
    EXPECT_EQ(menuDialog->scrollRoot->ChildCount(), 5);
    EXPECT_EQ(DialogLabel(3), "改善要望・バグ報告");
    EXPECT_EQ(DialogLabel(4), "レビューする");
    EXPECT_EQ(DialogLabel(2), "処理軽減 OFF");

    // Down changes the volume at once; the release that follows does nothing more.
    Volume().SetBGM(0.0f);
    // Sends the pointer events one by one, because a tap would hide which of press and release
    // caused the change.
    Engine::InputFeed::MouseMove(Centre(menuDialog->scrollRoot->Find("MenuButton0")));
    Engine::InputFeed::MouseButton(0, true);
    h.Step();
    EXPECT_FLOAT_EQ(Volume().BGM(), 0.25f);
    // A release that also counted would take the volume on to 0.5.
    Engine::InputFeed::MouseButton(0, false);
    h.Step();
    EXPECT_FLOAT_EQ(Volume().BGM(), 0.25f);
    EXPECT_EQ(DialogLabel(0), "BGM 25%");
    // Three taps on BGM: 50%, 75%, 100%.
    for (int i = 0; i < 3; ++i) h.Tap(Centre(menuDialog->scrollRoot->Find("MenuButton0")));
    // Three taps from 25% give 100%. If press and release both counted, six steps would pass
    // through OFF and end at 50%.
    EXPECT_EQ(DialogLabel(0), "BGM 100%");

    EXPECT_EQ(menuDialog->userIdText->GetText(),
              "ユーザーID : " + Client::Framework::Servers::UserIdManager::Instance()->userId());
    menuDialog->OnClickClose();
    h.Step(20);
    EXPECT_FALSE(menuDialog->IsActive());
}

// Two presses, on and then off again. The store and the label change with the press itself, and
// the dialog that explains the new mode is checked a frame later.
TEST_F(Settings, EffectReductionSaysWhichModeIsOnAndSwitchesTheStore) {
    OpenMenuDialog();
    struct Step {
        const char* title;
        const char* message;
        int saved;
        const char* label;
    };
    const Step steps[] = {
        {"処理軽減 [ON]", "処理軽減モードになりました。ゲームがカクカクする場合にご利用ください", 1, "処理軽減 ON"},
        {"処理軽減 [OFF]", "通常モードになりました。", 0, "処理軽減 OFF"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        menuDialog->OnClickButtons(2);
        EXPECT_EQ(Saved("EffectOffMode"), s.saved);
        EXPECT_EQ(DialogLabel(2), s.label);
        h.Step();
        ASSERT_EQ(manager->currentDialog, manager->okDialog);
        EXPECT_EQ(OpenStandardDialog()->titleText->GetText(), s.title);
        EXPECT_EQ(OpenStandardDialog()->messageText->GetText(), s.message);
        // Closes the dialog before the next round, so that the second press opens it anew and its
        // texts are not those of the first.
        CloseOk();
    }
}

// Covers unset and set addresses, the Korean form and the review buttons of both menus, all in one
// list of opened addresses whose order is the order of the presses.
TEST_F(Settings, FormAddressesAreFilledEncodedAndOpenedOnlyWhenSet) {
    // The version and the user id are encoded here in the same way, so the expected addresses hold
    // whatever characters the two contain.
    const std::string version =
        Engine::HttpRequest::PercentEncode(Client::Framework::Natives::NativeManager::Instance()->GetVersion());
    const std::string user =
        Engine::HttpRequest::PercentEncode(Client::Framework::Servers::UserIdManager::Instance()->userId());

    // Unset: logged, nothing opened.
    {
        // Each menu has its own setting, and the log must name the missing one.
        Engine::LogCapture log;
        stageMenu->OnClick(ButtonType::Report);
        OpenMenuDialog();
        menuDialog->OnClickButtons(3);
        EXPECT_TRUE(h.OpenedUrls().empty());
        EXPECT_TRUE(log.Contains("StageSelectFormURL"));
        EXPECT_TRUE(log.Contains("MenuDialogFormURL"));
    }
    // The menus were built before these values were written, so the addresses are read when a
    // button is pressed. The dialog's format has {2} before {0} and no {1}: places are filled by
    // number, not by position.
    WriteSettings(R"({"StageSelectFormURL": "https://form.example/s?d={0}&v={1}&u={2}",
                      "StageSelectFormURLKr": "https://form.example/kr?d={0}&v={1}&u={2}",
                      "MenuDialogFormURL": "https://form.example/m?u={2}&d={0}"})");
    stageMenu->OnClick(ButtonType::Report);
    menuDialog->OnClickButtons(3);
    // The panel is not built again, so the language is looked up at the press too and leads to the
    // Kr setting.
    LocalizeManager::Instance()->SetLanguage(Engine::SystemLanguage::Korean);
    stageMenu->OnClick(ButtonType::Report);
    stageMenu->OnClick(ButtonType::Review);
    menuDialog->OnClickButtons(4);
    ASSERT_EQ(h.OpenedUrls().size(), 5u);
    EXPECT_EQ(h.OpenedUrls()[0], "https://form.example/s?d=android&v=" + version + "&u=" + user);
    EXPECT_EQ(h.OpenedUrls()[1], "https://form.example/m?u=" + user + "&d=android");
    EXPECT_EQ(h.OpenedUrls()[2], "https://form.example/kr?d=android&v=" + version + "&u=" + user);
    EXPECT_EQ(h.OpenedUrls()[3], Client::Game::GameConfig::StoreURL());
    EXPECT_EQ(h.OpenedUrls()[4], Client::Game::GameConfig::StoreURL());
}

// The values are encoded, the format's own text is not, and a format's
// faults stay as written.
TEST(FormAddress, ValuesArePercentEncodedIntoTheFormat) {
    using Client::Game::Containers::UI::MenuSettings::FormAddress;
    struct Case {
        const char* format;
        const char* version;
        const char* user;
        const char* address;
    };
    // Unencoded, the & in "a&b=c#d" would begin a new parameter and the # would cut the address
    // short. The letter ü becomes its two UTF-8 bytes, %C3%BC. No value belongs to {3}, so it
    // stays as it is.
    const Case cases[] = {
        {"https://f.example/?d={0}&v={1}&u={2}", "1.2.0", "240101-0930-1242", "https://f.example/?d=android&v=1.2.0&u=240101-0930-1242"},
        {"https://f.example/?v={1}&u={2}", "1.0 beta", "a&b=c#d", "https://f.example/?v=1.0%20beta&u=a%26b%3Dc%23d"},
        {"https://f.example/?u={2}&x={3}", "1", "ü", "https://f.example/?u=%C3%BC&x={3}"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormAddress(c.format, c.version, c.user), c.address) << c.format;
}

// A form address that is not http(s) is refused by the opener.
TEST_F(Settings, AFormAddressOfAnotherSchemeIsNotOpened) {
    // The setting is present and can be filled in, so the empty list below is due to the scheme
    // and not to an unset address.
    WriteSettings(R"({"StageSelectFormURL": "file:///etc/passwd?{0}"})");
    stageMenu->OnClick(ButtonType::Report);
    EXPECT_TRUE(h.OpenedUrls().empty());
}

TEST_F(Settings, PasswordDialogsShowTheirTextsAndNeverLogThePassword) {
    auto* show = Client::Scenes::InstantiateTemplate<DeviceChangeShowPasswordDialog>(
        Client::Scenes::kDeviceChangeShowPasswordTemplate, canvas);
    auto* input = Client::Scenes::InstantiateTemplate<DeviceChangeInputPasswordDialog>(
        Client::Scenes::kDeviceChangeInputPasswordTemplate, canvas);
    ASSERT_TRUE(show && input);
    // Starts before either dialog is shown, so both passwords are covered from their first
    // appearance to the end.
    Engine::LogCapture log;
    int closed = 0;
    show->Show("K7Q2-99XA", [&] { ++closed; });
    h.Step(20);
    EXPECT_EQ(show->passwordText->GetText(), "K7Q2-99XA");
    EXPECT_EQ(show->titleText->GetText(), "引き継ぎパスワード");
    EXPECT_EQ(show->messageText->GetText(), "新しい端末でこのパスワードを入力してください。");
    // The callback runs once, and only after OK is tapped.
    h.Tap(Centre(show->dialog->Find("OkButton")));
    h.Step(20);
    EXPECT_EQ(closed, 1);

    std::string entered;
    int cancelled = 0;
    input->Show([&](const std::string& text) { entered = text; }, [&] { ++cancelled; });
    h.Step(20);
    EXPECT_EQ(input->titleText->GetText(), "引き継ぎパスワードを入力");
    // The tap gives the field the focus; without it the typed text would not reach the field.
    h.Tap(Centre(input->inputField->GetGameObject()->GetTransform()));
    h.TypeText("PW-31337");
    h.Tap(Centre(input->dialog->Find("DecideButton")));
    h.Step(20);
    EXPECT_EQ(entered, "PW-31337");
    // Without a cancel callback the one given before stays.
    input->Show([&](const std::string& text) { entered = text; }, nullptr);
    h.Step(20);
    h.Tap(Centre(input->dialog->Find("CancelButton")));
    h.Step(20);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(log.Contains("K7Q2-99XA"));
    EXPECT_FALSE(log.Contains("PW-31337"));
}

}  // namespace
