// The tracking-consent flow: idle on the desktop; over the test forms of
// remote configuration, analytics and the tracking prompt, the check, the
// explanation dialog and the saved, reported answer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"
#include "Client/Framework/Analytics/FirebaseRemoteConfigManager.h"
#include "Client/Framework/Analytics/RemoteConfigMaster.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Natives/ATTDialog.h"
#include "Client/Framework/Natives/ATTManager.h"
#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fake_analytics.h"
#include "engine/testing/fake_remote_config.h"
#include "engine/testing/fake_tracking_prompt.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/prompts/locale.h"

namespace PromptsTest {
namespace {

using Client::Framework::Analitics::FirebaseAnaliticsManager;
using Client::Framework::Analitics::FirebaseRemoteConfigManager;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Native::ATTManager;
using Client::Framework::Observerss::UI::LoadingContainer;
using Engine::Testing::FakeAnalytics;
using Engine::Testing::FakeRemoteConfig;
using Engine::Testing::FakeTrackingPrompt;
using Step = ATTManager::Step;

// The table's own values, written as strings with their type beside them. StartServices puts
// server values over both keys.
constexpr const char* kDefaults = R"([{"id":1,"key":"att_type","value":"0","value_type":"Int"},
{"id":2,"key":"att_wakeup_count","value":"3","value_type":"Int"}])";

// Holds the scene, the test services and the log for one test. The usual order is to install a
// prompt, save the number of starts, set the manager waiting and only then call StartServices,
// because the check can run as soon as remote configuration is ready.
class Consent : public ::testing::Test {
protected:
    // Also called by hand between the cases of one test, after the world is reset, so everything a
    // case relies on has to be built again here.
    void SetUp() override {
        Engine::Prefs::UseMemory();
        analytics = FakeAnalytics::Install();
        config = FakeRemoteConfig::Install();
        config->holdContinuations = false;

        // The scene: a canvas with its dialogs and the loading overlay, up.
        Client::Scenes::RegisterStandardDialogTemplates();
        Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        dialogs = Client::Scenes::AddStandardDialogs(canvas->GetTransformAs<Engine::RectTransform>());
        // This object stands in as the loading container's image, so its active state tells
        // whether the flow has taken the overlay down.
        overlay = Engine::GameObject::Create("Loading");
        auto* loading = LoadingContainer::Instance();
        loading->rootImage = overlay;
        loading->SetActive(true);
    }
    void TearDown() override { Engine::World::Reset(); }

    // Analytics ready; remote configuration initialised with these server values.
    void StartServices(int attType, int wakeupCount) {
        // The manager asks first and the test form answers afterwards; the answer needs a request
        // to go to.
        FirebaseAnaliticsManager::Instance()->Initialize([] {});
        analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
        // Given before the manager initialises, since that is when they are fetched.
        // StartServices(1, 3) serves "1" and "3", strings like the defaults.
        config->serverValues = {{"att_type", std::to_string(attType)}, {"att_wakeup_count", std::to_string(wakeupCount)}};
        // Kept in the fixture so that the list passed on stays alive after this method returns.
        table = std::make_unique<Client::Game::Model::Master::RemoteConfigMaster>(nlohmann::json::parse(kDefaults));
        FirebaseRemoteConfigManager::Instance()->Initialize(table->allList(), [] {});
        // Initialisation takes some frames. The limit of 10 turns one that never ends into a
        // failed assertion instead of a hang.
        for (int i = 0; i < 10 && !FirebaseRemoteConfigManager::Instance()->initailized; ++i) h.Step();
        ASSERT_TRUE(FirebaseRemoteConfigManager::Instance()->initailized);
    }
    // The manager of the scene, set to wait for remote configuration.
    static ATTManager* Waiting() {
        // The step is set by hand because on the desktop the manager stays at Idle by itself, as
        // the first test shows.
        ATTManager* manager = ATTManager::Instance();
        manager->step = Step::AnaliticsInitialising;
        return manager;
    }
    // The default of -99 is none of the answers used here (-1, 0, 2 and 3), so a missing key
    // cannot pass for a saved one.
    static int Saved() { return PlayerPrefsEx::GetInt("ATTResult", -99); }
    // The select-content events reported: "content_type/item_id".
    std::vector<std::string> Reported() const {
        // Other events are skipped. The two parameters may come in either order, and one that is
        // absent leaves its half empty, so "/yes" would show an event without a content type.
        std::vector<std::string> reported;
        for (const auto& e : analytics->events) {
            if (e.name != "select_content") continue;
            std::string type, item;
            for (const auto& p : e.parameters) {
                if (p.name == "content_type") type = std::get<std::string>(p.value);
                if (p.name == "item_id") item = std::get<std::string>(p.value);
            }
            reported.push_back(type + "/" + item);
        }
        return reported;
    }
    bool OverlayUp() const { return overlay->ActiveSelf(); }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    FakeAnalytics* analytics = nullptr;
    FakeRemoteConfig* config = nullptr;
    Client::Framework::UI::Dialog::DialogManager* dialogs = nullptr;
    Engine::GameObject* overlay = nullptr;
    std::unique_ptr<Client::Game::Model::Master::RemoteConfigMaster> table;
};

// No test prompt is installed here, so the calls get the desktop's own behaviour.
TEST_F(Consent, OnTheDesktopInitializeOnlyLogsTheStatusAndTheFlowStaysIdle) {
    // Empty until the callback runs, which tells "no answer yet" from any status number.
    std::optional<int> answered;
    ATTDialog::RequestTrackingDialog([&answered](int status) { answered = status; });
    EXPECT_EQ(answered, -1);   // at once, without asking anything
    EXPECT_FALSE(ATTDialog::IsATTOSVersion());

    // Nine starts against a threshold of 0, with kind 1, would be enough to ask. If the flow stays
    // idle, it is the platform that holds it back and not these numbers.
    PlayerPrefsEx::SetInt("StartUp", 9, true);
    StartServices(1, 0);
    ATTManager* manager = ATTManager::Instance();   // binding it initialises it
    manager->Initialize();                          // the scene's own call: nothing more
    EXPECT_EQ(manager->step, Step::Idle);
    // Exactly one line, although the manager was initialised by its binding and then called again.
    EXPECT_EQ(log.Count("ATTDialog.GetTrackingStatus() = -1"), 1);
    h.Step(10);
    EXPECT_FALSE(log.Contains("ATTDialog.att_type"));
    EXPECT_FALSE(PlayerPrefsEx::HasKey("ATTResult"));
    EXPECT_TRUE(Reported().empty());
    // An idle flow leaves the overlay alone, unlike a check that runs and stops early, which takes
    // it down.
    EXPECT_TRUE(OverlayUp());
}

TEST_F(Consent, TheCheckWaitsForRemoteConfigurationAndStopsEarlyWhenItShould) {
    struct Case {
        const char* name;
        int startUp, wakeupCount, attType;
        bool typeLogged;
    };
    // With 2 starts of 3 needed the check ends before it looks at the kind, so nothing is logged.
    // With 3 of 3 the threshold is met and the kind is logged, but 0 and -1 ask nothing.
    const Case cases[] = {
        {"too few starts", 2, 3, 1, false},
        {"kind 0", 3, 3, 0, true},
        {"a kind below 0", 5, 3, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is not cleared between the cases. That works because the case expecting no line
        // comes first and each case has its own kind; a later one that repeats a kind and expects
        // no line would find the earlier one.
        Engine::World::Reset();
        SetUp();
        auto* prompt = FakeTrackingPrompt::Install();
        PlayerPrefsEx::SetInt("StartUp", c.startUp, true);
        ATTManager* manager = Waiting();
        // Frames without remote configuration must not move the flow on; services start only after
        // this is checked.
        h.Step(3);
        EXPECT_EQ(manager->step, Step::AnaliticsInitialising) << "waits for remote configuration";
        StartServices(c.attType, c.wakeupCount);
        h.Step();
        EXPECT_EQ(manager->step, Step::Idle);
        EXPECT_FALSE(OverlayUp());
        EXPECT_EQ(log.Contains("ATTDialog.att_type = " + std::to_string(c.attType)), c.typeLogged);
        EXPECT_EQ(prompt->requests, 0);
        EXPECT_FALSE(dialogs->okDialog->IsActive());
        EXPECT_FALSE(PlayerPrefsEx::HasKey("ATTResult"));
    }
}

TEST_F(Consent, KindOneAsksThePromptAtOnceAndKeepsAndReportsTheAnswer) {
    // Set before the flow runs: the language goes into the name of the reported event, here the
    // "en" of "ATT_Direct_en".
    ScopedLocale english("en_US.UTF-8");
    auto* prompt = FakeTrackingPrompt::Install();
    PlayerPrefsEx::SetInt("StartUp", 3, true);
    ATTManager* manager = Waiting();
    // Three starts with a threshold of 3: the smallest number that lets the check go on.
    StartServices(1, 3);
    h.Step();
    EXPECT_EQ(manager->attType, 1);
    EXPECT_EQ(prompt->requests, 1);
    EXPECT_FALSE(dialogs->okDialog->IsActive());
    ASSERT_TRUE(prompt->Answer(3));
    h.Step();
    EXPECT_EQ(Saved(), 3);
    // Of the answers tried in these tests only 3 is reported as "yes"; 2 and 0 are reported as
    // "no", while the number itself is what gets saved.
    EXPECT_EQ(Reported(), std::vector<std::string>{"ATT_Direct_en/yes"});
    EXPECT_TRUE(log.Contains("ATTDialog._ShowAttDialog.Result = 3"));
    h.Step(5);
    EXPECT_EQ(prompt->requests, 1);   // the check ran once
}

TEST_F(Consent, KindTwoExplainsFirstAndAsksOnlyOnceTheDialogIsClosed) {
    ScopedLocale japanese("ja_JP.UTF-8");
    auto* prompt = FakeTrackingPrompt::Install();
    PlayerPrefsEx::SetInt("StartUp", 4, true);
    ATTManager* manager = Waiting();
    Client::Framework::UI::Dialog::TextDialog* explanation = dialogs->okDialog.Get();
    explanation->SetText("トラッキングについて", "広告の最適化に使います");
    // The standard OK dialog serves as the explanation. It has to be in place before
    // StartServices, whose own frames may already be enough to run the check.
    manager->customDialog = explanation;
    StartServices(2, 3);
    h.Step();
    EXPECT_TRUE(explanation->IsActive());
    // Long enough for the opening to finish, so that the tap below meets an open dialog.
    h.Step(20);   // open
    EXPECT_EQ(prompt->requests, 0) << "not before the explanation has closed";

    // Gives null both when there is no such child and when it has another type; the assertion
    // stops the test before it is used.
    auto* button = dynamic_cast<Engine::RectTransform*>(explanation->dialog->Find("OkButton"));
    ASSERT_NE(button, nullptr);
    h.Tap(button->ScreenRect().center());
    // Closing takes several frames. The loop gives up after 30, and the next line then reports a
    // dialog that never closed.
    for (int i = 0; i < 30 && explanation->IsActive(); ++i) h.Step();
    EXPECT_FALSE(explanation->IsActive());
    EXPECT_EQ(prompt->requests, 1);
    ASSERT_TRUE(prompt->Answer(2));
    h.Step();
    EXPECT_EQ(Saved(), 2);
    // The explained way reports under another name than the direct one, and ja_JP becomes "jp",
    // not "ja".
    EXPECT_EQ(Reported(), std::vector<std::string>{"ATT_Custom2_jp/no"});
    EXPECT_FALSE(OverlayUp());
}

TEST_F(Consent, AnAnswerAfterTheSceneHasGoneIsStillKept) {
    ScopedLocale english("en_GB.UTF-8");
    auto* prompt = FakeTrackingPrompt::Install();
    PlayerPrefsEx::SetInt("StartUp", 3, true);
    StartServices(1, 3);
    // Called directly, so the request goes out without the manager waiting or a frame passing.
    ATTManager::Instance()->_CheckRemoteConfig();
    ASSERT_EQ(prompt->requests, 1);
    // The manager goes while its request is still open. Saving and reporting the answer must
    // therefore not depend on the manager being alive.
    Engine::Destroy(ATTManager::Instance()->GetGameObject());
    h.Step();
    ASSERT_TRUE(prompt->Answer(0));
    h.Step();
    // A saved 0 is a real answer here; a lost one would read as -99.
    EXPECT_EQ(Saved(), 0);
    EXPECT_EQ(Reported(), std::vector<std::string>{"ATT_Direct_en/no"});
}

}  // namespace
}  // namespace PromptsTest
