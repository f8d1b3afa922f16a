#pragma once
// The puzzle scene as the game builds it, headless: a save file in a
// temporary folder, the packaged masters and puzzles, the game's tables and
// scenes, and the test forms of the ad and analytics services. NewProcess
// closes the save file as the game does at exit and starts afresh on it.
//
// Taps go to widgets' screen points through the event system; SolveBoard
// fills every blank cell with the tile of the kana the controller's cell
// data holds for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Ads/AdMob.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Container/WordCellContainer.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/MainScene.h"
#include "Client/Game/Word/Utf16.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fake_ads.h"
#include "engine/testing/fake_analytics.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"

namespace MainSceneTest {

using Client::Framework::Ads::AdMob;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Servers::CoinManager;
using Client::Framework::UI::Dialog::DialogManager;
using Client::Framework::UI::Dialog::TextDialog;
using Client::Game::Container::WordCellContainer;
using Client::Game::Scene::MainScene;
using Engine::Testing::FakeAds;
using Engine::Testing::FakeAnalytics;
using Button = MainScene::ButtonType;
using Key = MainScene::SaveKey;
using States = WordCellContainer::States;

class MainSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(data.Path());
        NewProcess();
    }
    void TearDown() override {
        EndProcess();
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath({});
    }

    // Every object, service, table and scene anew, on the same save file.
    void NewProcess() {
        EndProcess();
        ASSERT_TRUE(Engine::Prefs::UseFile(data.Path() / "prefs.sqlite3"));
        Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
        Client::Game::Model::Master::RegisterGameMasters();
        Client::Scenes::RegisterAll();
        ads = FakeAds::Install();
        analytics = FakeAnalytics::Install();
    }
    // As the game ends: the world goes, then the save file is closed.
    void EndProcess() {
        Engine::World::Reset();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Engine::SceneRegistry::Clear();
        Engine::Time::SetTargetFrameRate(-1);
        Engine::Prefs::UseMemory();
    }

    bool StepUntil(const std::function<bool()>& done, int frames = 600) { return h.StepUntil(done, frames); }

    // ---- The game -------------------------------------------------------------
    static MainScene* Scene() { return Engine::FindObjectOfType<MainScene>(); }
    static bool InState(const char* state) { return Scene() && Scene()->CurrentStateName() == state; }

    // From the boot scene to Idle of the puzzle scene, the ad service and
    // analytics answering on the way.
    MainScene* Start() {
        EXPECT_TRUE(h.LoadScene("BootScene"));
        return WaitIdle();
    }
    MainScene* WaitIdle() {
        const bool idle = StepUntil([this] {
            if (ads->initializeCalls > 0) ads->CompleteInitialize();
            if (analytics->CheckPending()) analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
            return InState("Idle");
        });
        EXPECT_TRUE(idle) << "no Idle in the puzzle scene";
        h.Step();
        return idle ? Scene() : nullptr;
    }

    // ---- Widgets ----------------------------------------------------------------
    static Engine::RectTransform* Widget(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetTransformAs<Engine::RectTransform>() : nullptr;
    }
    static Engine::Vector2 Point(const Engine::RectTransform* rect) { return rect->ScreenRect().center(); }
    void Tap(const std::string& name) {
        if (auto* rect = Widget(name)) h.Tap(Point(rect));
    }
    void Tap(const WordCellContainer* cell) { h.Tap(Point(cell->GetGameObject()->GetTransformAs<Engine::RectTransform>())); }
    static std::string Text(const std::string& name) {
        auto* rect = Widget(name);
        auto* text = rect ? rect->GetGameObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    static std::string CoinLabel() { return Text("CoinText"); }
    static int Coins() { return CoinManager::Instance()->Coins(); }
    static int Saved(const std::string& key) { return PlayerPrefsEx::GetInt(key, 0); }
    static int Saved(Key key) { return Saved(std::string(MainScene::Key(key))); }
    static void Save(const std::string& key, int value) { PlayerPrefsEx::SetInt(key, value, true); }
    static void Save(Key key, int value) { Save(std::string(MainScene::Key(key)), value); }

    // ---- The board ----------------------------------------------------------------
    static Client::Game::Controllers::WordController* Controller() { return Scene()->wordController.Get(); }
    static Client::Game::Containers::WordContainer* Board() { return Scene()->wordContainer.Get(); }
    // The right kana of a board cell, from the controller's cell data.
    static std::string RightKana(Engine::Vector2Int at) {
        for (const auto& c : Controller()->GetCellDataList())
            if (c.x == at.x && c.y == at.y) return Client::Game::Word::ToUtf8(c.str);
        return "";
    }
    // The first tile, in stock order, that shows the kana and is free.
    static WordCellContainer* FreeTile(const std::string& kana) {
        for (const auto& t : Board()->StockCellList())
            if (t && t->IsState(States::NotSet) && t->GetText() == kana) return t.Get();
        return nullptr;
    }
    // The cells not yet solved, in the controller's cell order; `empty`:
    // only those that hold no tile either.
    static std::vector<Engine::Vector2Int> OpenCells(bool empty = false) {
        std::vector<Engine::Vector2Int> open;
        for (const auto& c : Controller()->GetCellDataList()) {
            WordCellContainer* cell = Board()->GetProbremCell({c.x, c.y});
            if (cell && !cell->IsLocked() && (!empty || cell->GetText().empty())) open.push_back({c.x, c.y});
        }
        return open;
    }
    // Puts the right tile into one open cell by two taps: the cell, the tile.
    void Fill(Engine::Vector2Int at) {
        Tap(Board()->GetProbremCell(at));
        WordCellContainer* tile = FreeTile(RightKana(at));
        ASSERT_NE(tile, nullptr) << "no tile for " << RightKana(at);
        Tap(tile);
    }
    // Fills every open cell; the scene is in Result afterwards.
    void SolveBoard() {
        for (int guard = 0; guard < 200 && !OpenCells(true).empty(); ++guard) Fill(OpenCells(true).front());
        EXPECT_TRUE(OpenCells().empty());
        h.Step();
    }

    // The puzzle the last Init chose, as its log line names it
    // ("question3_0 at 30 %"); "" when none.
    std::string PlayedQuestion() const {
        std::string played;
        constexpr std::string_view kLine = "MainScene: ";
        for (const auto& line : log.Lines())
            if (line.text.rfind(std::string(kLine) + "question", 0) == 0) played = line.text.substr(kLine.size());
        return played;
    }
    static bool Shown(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go && go->ActiveInHierarchy();
    }
    // Solves the board and steps until the result's Next button has popped in.
    void ClearStage() {
        SolveBoard();
        ASSERT_TRUE(StepUntil([] { return InState("Result"); })) << "no Result";
        ASSERT_TRUE(StepUntil([] {
            Engine::GameObject* next = Scene()->nextButton.Get();
            return next && next->ActiveSelf() && next->GetTransform()->LocalScale().x == 1;
        }, 900)) << "no Next button";
    }
    // Next, then the next stage's Idle.
    MainScene* Next() {
        Tap("NextButton");
        return WaitIdle();
    }

    // ---- Dialogs ------------------------------------------------------------------
    static DialogManager* Dialogs() { return Scene()->dialogManager.Get(); }
    static TextDialog* OkDialog() { return Dialogs()->okDialog.Get(); }
    static TextDialog* YesNo() { return Dialogs()->yesNoDialog.Get(); }
    static bool Opened(TextDialog* dialog) {
        auto* animator = dialog->GetGameObject()->GetComponent<Engine::Animator>();
        return dialog->IsActive() && animator->GetCurrentStateInfo().name == "Open" &&
               animator->GetCurrentStateInfo().normalizedTime >= 1;
    }
    static std::string Message(TextDialog* dialog) { return dialog->messageText ? dialog->messageText->GetText() : ""; }
    // Waits until the dialog is open, then taps its button (e.g. "YesButton").
    void Answer(TextDialog* dialog, const char* button) {
        ASSERT_TRUE(StepUntil([dialog] { return Opened(dialog); })) << "the dialog did not open";
        Engine::Transform* part = dialog->dialog->Find(button);
        ASSERT_NE(part, nullptr) << button;
        h.Tap(Point(dynamic_cast<Engine::RectTransform*>(part)));
        ASSERT_TRUE(StepUntil([dialog] { return !dialog->IsActive(); })) << "the dialog did not close";
        h.Step();
    }
    // An open dialog's message ("" when none opens within a second).
    std::string WaitMessage(TextDialog* dialog) {
        StepUntil([dialog] { return Opened(dialog); }, 60);
        return Opened(dialog) ? Message(dialog) : "";
    }

    // ---- Ads ----------------------------------------------------------------------
    Engine::AdId Latest(FakeAds::Kind kind) const { return ads->Latest(kind); }
    void InterstitialLoaded() {
        ads->Raise(Latest(FakeAds::Kind::Interstitial), Engine::AdEventType::Loaded);
        h.Step();
    }
    void RewardLoaded() {
        ads->Raise(Latest(FakeAds::Kind::Rewarded), Engine::AdEventType::Loaded);
        h.Step();
    }
    // The shown video ends with the reward earned or not.
    void FinishVideo(bool rewarded) {
        const Engine::AdId video = Latest(FakeAds::Kind::Rewarded);
        if (rewarded) ads->Raise(video, Engine::AdEventType::RewardEarned);
        ads->Raise(video, Engine::AdEventType::Closed);
        h.Step(20);
    }
    void CloseInterstitial() {
        ads->Raise(Latest(FakeAds::Kind::Interstitial), Engine::AdEventType::Closed);
        h.Step(2);
    }

    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
};

}  // namespace MainSceneTest
