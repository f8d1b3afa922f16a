/*
 * Drives the stage map frame by frame and reads its widgets, dialogs, scripts and saved values
 * back. SetUp clears the process-wide state, opens the preference file and registers tables and
 * scenes; Open then writes the starting values, loads the scene and waits for its pages. The frame
 * and script helpers look the live scene up at each call, so they need a map that Open or WaitMap
 * has returned. Calling SetUp again within a case stands for a relaunch: the globals start over
 * while the file keeps its contents.
 */
#pragma once
// The stage map as `kanagrid --scene StageSelectScene` starts it, headless: a
// save file in a temporary folder, the packaged masters, the game's scenes
// and the test forms of the ad and analytics services. Taps go to widgets'
// screen points through the event system.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Framework/Scripts/ScriptItemGrant.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/Scripts/ScriptEngineInitializer.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ScriptItems.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Model/StageInfo.h"
#include "Client/Game/Scene/StageSelectScene.h"
#include "Client/Scenes/Scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fake_ads.h"
#include "engine/testing/fake_analytics.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"

namespace StageSelectTest {

using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::UI::Dialog::DialogManager;
using Client::Game::Containers::UI::StageFrameContainer;
using Client::Game::Model::StageInfo;
using Client::Game::Scene::StageSelectScene;
using Engine::Testing::FakeAds;
using Engine::Testing::FakeAnalytics;

class StageSelectFixture : public ::testing::Test {
protected:
    // EndProcess clears the scene registry and the heap and switches preferences to memory, so the
    // file is opened and the registrations are made only after it. The file is not deleted here,
    // which lets a second call find what the first run saved.
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(data.Path());
        EndProcess();
        ASSERT_TRUE(Engine::Prefs::UseFile(data.Path() / "prefs.sqlite3"));
        Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
        Client::Game::Model::Master::RegisterGameMasters();
        Client::Game::Controllers::Items::ScriptItems::Install();
        Client::Scenes::RegisterAll();
        ads = FakeAds::Install();
        analytics = FakeAnalytics::Install();
    }
    void TearDown() override {
        EndProcess();
        std::filesystem::remove(data.Path() / "prefs.sqlite3");   // a case table starts each case afresh
        Engine::Application::SetPersistentDataPath({});
    }
    // Resets the static state that would outlive a scene, as the end of a process would. The world
    // goes first and the preference store last, so code run while objects are destroyed still
    // meets the store in use.
    static void EndProcess() {
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Client::Framework::Scripts::ScriptItemGrant::Install(nullptr);
        Client::ItemInventory::ResetInstanceForTests();
        Engine::SceneRegistry::Clear();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::Prefs::UseMemory();
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        return h.StepUntil([&] {
            // Plays the services' side of the start-up: ads initialization and analytics readiness
            // are answered before done() is asked, so a condition that depends on them can come
            // true.
            if (ads->initializeCalls > 0) ads->CompleteInitialize();
            if (analytics->CheckPending()) analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
            return done();
        }, frames);
    }

    static StageSelectScene* Scene() { return Engine::FindObjectOfType<StageSelectScene>(); }
    static bool Built() { return Scene() && !Scene()->pageList.empty(); }

    // The map's two tutorials, and whether a case plays them.
    static constexpr const char* kTutorials[] = {"Opening", "StageSelectSceneStage20"};
    // Unread clears nothing: it leaves the saved flags alone, so a label marked earlier stays
    // read.
    enum class Tutorials { Read, Unread };
    static void MarkRead(const std::string& label, int count = 1) {
        PlayerPrefsEx::SetInt(std::string(Client::Framework::Scripts::ScriptEngine::ClearFlagKeyPrefix) + label, count, true);
    }
    static bool ScriptRunning() { return !Client::Framework::Scripts::ScriptEngine::Instance()->IsFinished(); }
    // The label whose rows are running; "" when none runs.
    static std::string PlayingLabel() {
        const auto* engine = Client::Framework::Scripts::ScriptEngine::Instance();
        std::string playing;
        int at = -1;
        if (engine->IsFinished()) return playing;
        // The running label is the one with the greatest index not above currentScriptID. With
        // labels at 0 and 12, row 15 belongs to the second and row 5 to the first. Starting from
        // -1 lets a label at row 0 match.
        for (const auto& [label, index] : engine->labels)
            if (index <= engine->currentScriptID && index > at) {
                at = index;
                playing = label;
            }
        return playing;
    }
    static Client::Game::Containers::Scripts::TutorialScriptEngineContainer* Scripts() {
        return Scene()->scriptEngineInitializer->container.Get();
    }
    // The talk dialog is open and its open animation has ended.
    static bool TalkShown() {
        auto* talk = Scripts()->talkContainer.Get();
        if (!talk->IsActive()) return false;
        const auto state = talk->GetGameObject()->GetComponent<Engine::Animator>()->GetCurrentStateInfo();
        // The name is tested too, since a finished animation of another state also reaches 1.
        return state.name == "Open" && state.normalizedTime >= 1;
    }
    // Waits for the talk dialog, taps it away (gone, or the next text shown)
    // and answers what it said.
    std::string TapThroughTalk() {
        EXPECT_TRUE(StepUntil([] { return TalkShown(); }, 240)) << "no talk";
        auto* talk = Scripts()->talkContainer.Get();
        // Read before the tap, because a changed text is how the next talk is recognised while the
        // dialog stays open; two equal texts in a row need it to close between them.
        const std::string said = talk->text->GetText();
        h.Tap({320, 568});
        EXPECT_TRUE(StepUntil([&] { return !talk->IsActive() || talk->text->GetText() != said; }, 240)) << said;
        return said;
    }
    static bool SpotOpen() { return Scripts()->touchArea->IsOpen(); }

    // Loads the map (the furthest stage written directly first, as the
    // debug entry does, when given) and waits for its pages. Unless asked
    // for, the tutorials count as read, so no script takes the taps.
    StageSelectScene* Open(std::optional<int> forward = std::nullopt, Tutorials tutorials = Tutorials::Read) {
        if (forward) PlayerPrefsEx::SetInt("ForwordStage", *forward, true);
        if (tutorials == Tutorials::Read)
            for (const char* label : kTutorials) MarkRead(label);
        EXPECT_TRUE(h.LoadScene("StageSelectScene"));
        return WaitMap();
    }
    // Also used alone when play returns to the map from another scene. A map that is still loaded
    // satisfies it at once, so call it after that one has gone. A timeout gives null, to be
    // checked before use.
    StageSelectScene* WaitMap() {
        const bool built = StepUntil([] { return Built(); });
        EXPECT_TRUE(built) << "no pages on the map";
        h.Step();
        return built ? Scene() : nullptr;
    }

    static Engine::RectTransform* RectOf(const Engine::Component* c) {
        return c->GetGameObject()->GetTransformAs<Engine::RectTransform>();
    }
    static Engine::RectTransform* Widget(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetTransformAs<Engine::RectTransform>() : nullptr;
    }
    void Tap(const std::string& name) {
        if (auto* rect = Widget(name)) h.Tap(rect->ScreenRect().center());
    }
    void Tap(const StageFrameContainer* frame) { h.Tap(RectOf(frame)->ScreenRect().center()); }
    // Records no failure for a missing object, so unlike Text it can be polled until a scene has
    // made its widgets.
    static bool Shown(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go && go->ActiveInHierarchy();
    }
    // An empty result stands for a missing widget, one without a Text component, or an empty text;
    // only the first records a failure.
    static std::string Text(const std::string& name) {
        auto* rect = Widget(name);
        auto* text = rect ? rect->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    static StageFrameContainer* Frame(int stage) {
        for (auto& f : Scene()->frameList)
            if (f && f->stageIndex == stage) return f.Get();
        return nullptr;
    }
    // Keeps the order of frameList. After stage 1 is cleared the result is {2}, which also proves
    // that no other frame is highlighted.
    static std::vector<int> Highlighted() {
        std::vector<int> stages;
        for (auto& f : Scene()->frameList)
            if (f && f->IsForword()) stages.push_back(f->stageIndex);
        return stages;
    }
    static int Saved(const std::string& key) { return PlayerPrefsEx::GetInt(key, 0); }
    static bool DialogOpen() { return DialogManager::Instance()->IsActive(true); }
    static std::string OpenDialogMessage() {
        auto* dialog = DialogManager::Instance()->okDialog.Get();
        return dialog && dialog->messageText ? dialog->messageText->GetText() : "";
    }
    static std::string SceneName() { return Engine::SceneLoader::ActiveScene().Name(); }

    // Members are destroyed in reverse order, so declaring the folder first keeps it until the
    // harness and log capture are gone.
    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
};

}  // namespace StageSelectTest
