// Texts by key in the chosen language, the language choice, and the widgets
// bound to a key.
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizationMaster.h"
#include "tests/localize/localize_fixture.h"
#include "tests/support/temp_dir.h"

namespace LocalizeTest {

using Client::Framework::Core::FormatArg;
using Client::Framework::Core::PlayerPrefsEx;
using Engine::SystemLanguage;

TEST_F(LocalizeFixture, GetTextFillsItemsOfTheJapaneseText) {
    // In this raw string the JSON holds an escaped backslash and an n, so the parsed text of LINES
    // has the two characters \n. The first case below expects a real line break, so the conversion
    // happens after the JSON is read.
    ASSERT_TRUE(LoadTable(R"([
{"id":1,"key":"LINES","jp":"一行目\\n二行目","en":"x"},
{"id":2,"key":"COUNT","jp":"{0}個","en":"x"},
{"id":3,"key":"PAIR","jp":"{1}と{0}","en":"x"},
{"id":4,"key":"DESU","jp":"{1}です","en":"x"},
{"id":5,"key":"OPEN","jp":"残り{0","en":"x"},
{"id":6,"key":"BAD","jp":"{x}","en":"x"},
{"id":7,"key":"LONE","jp":"}","en":"x"},
{"id":8,"key":"ESCAPED","jp":"{{0}}","en":"x"},
{"id":9,"key":"ALIGN","jp":"[{0,3}] [{0,-3}]","en":"x"},
{"id":10,"key":"PAD","jp":"{0:D3}","en":"x"},
{"id":11,"key":"NUMBERS","jp":"{0:N0} {1:F1}","en":"x"},
{"id":12,"key":"NO_JP","jp":"","en":"only English"}
])"));
    LocalizeManager* manager = Start();
    ASSERT_TRUE(manager->IsReady());
    struct Case {
        const char* key;
        std::vector<FormatArg> args;
        const char* expected;
        // Number of "Format:" log lines the call must leave: 1 when the text can't be filled, 0
        // otherwise.
        int logLines;
    };
    // A text that can't be filled comes back unchanged with one log line: DESU asks for item 1
    // when only item 0 is given, OPEN never closes its brace, BAD has no number and LONE has a
    // brace without a partner. In ALIGN the width 3 pads 5 on the left and -3 pads it on the
    // right; in NUMBERS, F1 rounds 2.26 to 2.3.
    const Case cases[] = {
        {"LINES", {}, "一行目\n二行目", 0},
        {"COUNT", {5}, "5個", 0},
        {"COUNT", {}, "{0}個", 0},   // without arguments the text stays as it is
        {"PAIR", {"a", "b"}, "bとa", 0},
        {"DESU", {7}, "{1}です", 1},
        {"OPEN", {1}, "残り{0", 1},
        {"BAD", {1}, "{x}", 1},
        {"LONE", {1}, "}", 1},
        {"ESCAPED", {5}, "{0}", 0},
        {"ALIGN", {5}, "[  5] [5  ]", 0},
        {"PAD", {7}, "007", 0},
        {"NUMBERS", {12345, 2.26}, "12,345 2.3", 0},
        {"NO_JP", {}, "", 0},          // an empty text for the language
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count below covers this call alone.
        log.Clear();
        EXPECT_EQ(manager->GetText(c.key, c.args), c.expected) << c.key;
        EXPECT_EQ(log.Count("Format:"), c.logLines) << c.key;
    }
    EXPECT_EQ(manager->GetText("COUNT", 3), "3個");   // the variadic form
}

TEST_F(LocalizeFixture, MissingEmptyOrNotReadyAnswersEmpty) {
    ASSERT_TRUE(LoadTable(kDialogTable));
    // Instance instead of Start, so that the first lookup runs before Initialize.
    LocalizeManager* manager = LocalizeManager::Instance();
    EXPECT_EQ(manager->GetText("UI_DIALOG_OK"), "");   // not ready yet
    manager->Initialize();
    EXPECT_EQ(manager->GetText("UI_DIALOG_OK"), "OK");
    EXPECT_EQ(manager->GetText(""), "");
    EXPECT_EQ(manager->GetText("UI_NOWHERE", 1), "");
    EXPECT_EQ(manager->GetText("UI_NOWHERE"), "");
    EXPECT_FALSE(manager->IsExist("UI_NOWHERE"));
    EXPECT_TRUE(manager->IsExist("UI_DIALOG_OK"));
    // Both GetText forms and IsExist have looked the key up by now, three misses in all, and they
    // share one line.
    EXPECT_EQ(log.Count("key[UI_NOWHERE] がありません"), 1);   // once per key
}

TEST_F(LocalizeFixture, WithoutTheTableNothingIsReadyAndWidgetsKeepTheirSceneText) {
    // No LoadTable came before this, which is what keeps the service from becoming ready.
    LocalizeManager* manager = Start();
    EXPECT_FALSE(manager->IsReady());
    EXPECT_EQ(manager->GetText("UI_DIALOG_OK"), "");
    EXPECT_FALSE(manager->IsExist("UI_DIALOG_OK"));
    LocalizeObserver* widget = Widget("Label", "scene text");
    widget->SetLocalizeKey("UI_DIALOG_OK");
    // Frames in which the widget could pick up its key; with no ready service it must neither
    // write nor count as initialized.
    h.Step(3);
    EXPECT_EQ(Shown(widget), "scene text");
    EXPECT_FALSE(widget->initialized);
}

TEST_F(LocalizeFixture, TheSavedLanguageElseTheDevicesPicksTheColumn) {
    // Each column holds its own name, so the text returned tells which column was read.
    ASSERT_TRUE(LoadTable(R"([{"id":1,"key":"WHICH","jp":"jp","en":"en","kr":"kr","cn":"cn","tw":"tw"}])"));
    struct Case {
        const char* saved;   // null: nothing saved
        const char* lcAll;
        const char* column;
        const char* shortLang;
    };
    // The column and the short code are checked apart because they can differ: Spanish reads the
    // en column, yet its code stays es. A saved name wins over the device, as Korean does over
    // ja_JP.
    const Case cases[] = {
        {nullptr, "es_ES.UTF-8", "en", "es"},
        {nullptr, "ja_JP.UTF-8", "jp", "jp"},
        {nullptr, "zh_TW.UTF-8", "tw", "tw"},
        {nullptr, "zh_CN.UTF-8", "cn", "cn"},
        {nullptr, "C", "en", "en"},
        {"Korean", "ja_JP.UTF-8", "kr", "kr"},
        {"korean", "ja_JP.UTF-8", "jp", "jp"},   // not the exact name: the device's
        {"Chinese", "en_US.UTF-8", "cn", "cn"},
        {"ChineseTraditional", "en_US.UTF-8", "tw", "tw"},
        {"Spanish", "ja_JP.UTF-8", "en", "es"},
    };
    for (const Case& c : cases) {
        Engine::Prefs::UseMemory();
        if (c.saved) PlayerPrefsEx::SetString("SelectSystemLanguage", c.saved, true);
        // The saved choice and the device locale must both be in place before Start for the row to
        // test them.
        SetDeviceLocale(c.lcAll);
        LocalizeManager* manager = Start();
        EXPECT_EQ(manager->GetText("WHICH"), c.column) << (c.saved ? c.saved : "-") << " " << c.lcAll;
        EXPECT_EQ(manager->GetCurrentShortLang(), c.shortLang) << (c.saved ? c.saved : "-") << " " << c.lcAll;
    }
    // A saved name that names no language stays saved until the next choice.
    EXPECT_EQ(PlayerPrefsEx::GetString("SelectSystemLanguage"), "Spanish");
}

TEST_F(LocalizeFixture, ADuplicateKeyTakesTheFirstRecordAndMissesAreCached) {
    // The ids run against the table order, so taking the first record (7) can't be confused with
    // taking the lowest id (3).
    ASSERT_TRUE(LoadTable(R"([
{"id":7,"key":"TWICE","jp":"first"},
{"id":3,"key":"TWICE","jp":"second"}
])"));
    EXPECT_EQ(Start()->GetText("TWICE"), "first");
    auto* master = MasterManager::Get<Client::Game::Model::Master::LocalizationMaster>();
    ASSERT_NE(master, nullptr);
    // The list keeps both records; only the lookup by key settles on one.
    EXPECT_EQ(master->allList().size(), 2u);
    EXPECT_EQ(master->Get("TWICE")->id, 7);
    EXPECT_EQ(master->Get("NOWHERE"), nullptr);
    // With a language the lookup answers a text, so a miss is an empty string here and a null
    // record above.
    EXPECT_EQ(master->Get("NOWHERE", SystemLanguage::Japanese), "");
}

// Adds a scene that builds its own widget when loaded, to set a widget made after a language
// change against one made before it.
class LocalizeSceneTest : public LocalizeFixture {
protected:
    void SetUp() override {
        LocalizeFixture::SetUp();
        // The callback writes to this fixture's next, so the scene may be loaded only while the
        // fixture is alive.
        Engine::SceneRegistry::Register("LocalizeNext", [this](Engine::Scene&) {
            next = Widget("Next", "scene text");
            next->SetLocalizeKey("UI_DIALOG_YES");
        });
    }
    // Null until LocalizeNext has been loaded.
    LocalizeObserver* next = nullptr;
};

TEST_F(LocalizeSceneTest, SetLanguageIsSavedAndShowsInTheNextSceneOnly) {
    Testing::TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite3";
    // A file instead of memory, so that the store can be opened again below to see what reached
    // the disk.
    ASSERT_TRUE(Engine::Prefs::UseFile(file));
    ASSERT_TRUE(LoadTable(kDialogTable));
    LocalizeManager* manager = Start();
    LocalizeObserver* before = Widget("Before", "scene text");
    // Keeps the widget through LoadScene; its text is read again after the change of scene.
    Engine::DontDestroyOnLoad(before->GetGameObject());
    before->SetLocalizeKey("UI_DIALOG_YES");
    EXPECT_EQ(Shown(before), "はい");
    // Has to come before SetLanguage: a start after it would write the text in English.
    h.Step();   // started: written again at its start

    manager->SetLanguage(SystemLanguage::English);
    ASSERT_TRUE(Engine::Prefs::UseFile(file));   // a fresh store reads what was flushed
    EXPECT_EQ(PlayerPrefsEx::GetString("SelectSystemLanguage"), "English");

    ASSERT_TRUE(h.LoadScene("LocalizeNext"));
    h.Step(2);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Shown(next), "Yes");
    EXPECT_EQ(Shown(before), "はい");   // written before the change: kept
    EXPECT_EQ(manager->GetCurrentShortLang(), "en");
}

TEST_F(LocalizeFixture, WidgetKeysFromSceneDataAndBeforeReady) {
    ASSERT_TRUE(LoadTable(kDialogTable));
    LocalizeManager* manager = LocalizeManager::Instance();

    // Set before the service is ready: only kept, then written in the first
    // frame after Initialize.
    LocalizeObserver* early = Widget("Early", "scene text");
    // With the service not ready, this leaves the scene text in place, unlike the calls on
    // fromScene below, which show their text without a step.
    early->SetLocalizeKey("UI_DIALOG_CANCEL");
    h.Step(2);
    EXPECT_EQ(Shown(early), "scene text");
    EXPECT_FALSE(early->initialized);
    manager->Initialize();
    h.Step();
    EXPECT_EQ(Shown(early), "キャンセル");
    EXPECT_TRUE(early->initialized);

    // Scene data often ends a key with a line break; tabs and CRs go too.
    LocalizeObserver* fromScene = Widget("FromScene", "scene text");
    fromScene->SetLocalizeKey("UI_DIALOG_OK\r\n");
    // The stored key itself is trimmed, not just the one used for the lookup.
    EXPECT_EQ(fromScene->localizeKey(), "UI_DIALOG_OK");
    EXPECT_EQ(Shown(fromScene), "OK");
    fromScene->SetLocalizeKey("\tUI_DIALOG_YES\n");
    EXPECT_EQ(Shown(fromScene), "はい");

    // Once started, the polling does not undo an override.
    h.Step();
    // The step before this lets the widget start first, since its start writes the key's text
    // again and would replace the override.
    fromScene->OverrideText("自由");
    h.Step(2);
    EXPECT_EQ(Shown(fromScene), "自由");
}

}  // namespace LocalizeTest
