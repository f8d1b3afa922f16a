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
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Model/StageInfo.h"
#include "Client/Game/Scene/StageSelectScene.h"
#include "Client/Scenes/Scenes.h"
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
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(data.Path());
        EndProcess();
        ASSERT_TRUE(Engine::Prefs::UseFile(data.Path() / "prefs.sqlite3"));
        Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
        Client::Game::Model::Master::RegisterGameMasters();
        Client::Scenes::RegisterAll();
        ads = FakeAds::Install();
        analytics = FakeAnalytics::Install();
    }
    void TearDown() override {
        EndProcess();
        std::filesystem::remove(data.Path() / "prefs.sqlite3");   // a case table starts each case afresh
        Engine::Application::SetPersistentDataPath({});
    }
    static void EndProcess() {
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Engine::SceneRegistry::Clear();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::Prefs::UseMemory();
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 600) {
        return h.StepUntil([&] {
            if (ads->initializeCalls > 0) ads->CompleteInitialize();
            if (analytics->CheckPending()) analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
            return done();
        }, frames);
    }

    static StageSelectScene* Scene() { return Engine::FindObjectOfType<StageSelectScene>(); }
    static bool Built() { return Scene() && !Scene()->pageList.empty(); }

    // Loads the map (the furthest stage written directly first, as the
    // debug entry does, when given) and waits for its pages.
    StageSelectScene* Open(std::optional<int> forward = std::nullopt) {
        if (forward) PlayerPrefsEx::SetInt("ForwordStage", *forward, true);
        EXPECT_TRUE(h.LoadScene("StageSelectScene"));
        return WaitMap();
    }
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
    static bool Shown(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go && go->ActiveInHierarchy();
    }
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

    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
};

}  // namespace StageSelectTest
