// The puzzle scene as the game builds it, headless (null graphics backend:
// the frame's logic and its draw list), on the packaged masters and puzzles,
// started through the boot scene on stage 1000 (a 14-word puzzle).
//
// BM_IdleFrame: one frame of Idle. Target: under 1 ms.
// BM_ResultFrameCoins: one frame of Result while bursts of 100 coins fly to
// the wallet (launched 0.05 s apart, 1.2 s in flight; a new burst once one
// has landed). Reported, with the burst's coins shown on average.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/MainScene.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/graphics.h"
#include "engine/testing/fake_ads.h"
#include "engine/testing/fake_analytics.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace fs = std::filesystem;
using Client::Game::Scene::MainScene;

namespace {

// The scene in Idle of stage 1000, in a profile folder removed at the end.
class PuzzleScene {
public:
    PuzzleScene() {
        std::string pattern = (fs::temp_directory_path() / "kanagrid-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        Engine::Log::SetEnabled(false);
        Engine::Application::SetDataPath(KANAGRID_SOURCE_DIR);
        Engine::Application::SetPersistentDataPath(dir_);
        Engine::Prefs::UseMemory();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
        Client::Game::Model::Master::RegisterGameMasters();
        Client::Scenes::RegisterAll();
        Client::Framework::Core::PlayerPrefsEx::SetInt("StageIndex", 999, true);
        auto* ads = Engine::Testing::FakeAds::Install();
        auto* analytics = Engine::Testing::FakeAnalytics::Install();
        h_.LoadScene("BootScene");
        for (int i = 0; i < 1200 && !Idle(); ++i) {
            if (ads->initializeCalls > 0) ads->CompleteInitialize();
            if (analytics->CheckPending()) analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
            h_.Step();
        }
        Engine::Graphics::SetBackend(std::make_unique<Engine::NullRenderBackend>());
        h_.Step(60);   // the fade-in is over
    }
    ~PuzzleScene() {
        Engine::World::Reset();
        Engine::Prefs::UseMemory();
        Engine::Log::SetEnabled(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static MainScene* Scene() { return Engine::FindObjectOfType<MainScene>(); }
    static bool Idle() { return Scene() && Scene()->CurrentStateName() == "Idle"; }
    Engine::Testing::Harness& H() { return h_; }

private:
    fs::path dir_;
    Engine::Testing::Harness h_;
};

void BM_IdleFrame(benchmark::State& state) {
    PuzzleScene game;
    if (!PuzzleScene::Idle()) {
        state.SkipWithError("the puzzle scene did not reach Idle");
        return;
    }
    for (auto _ : state) game.H().Step();
    state.counters["words"] = PuzzleScene::Scene()->wordController->GetWordQuestionNum();
    state.counters["cells"] = static_cast<double>(PuzzleScene::Scene()->wordController->GetCellDataList().size());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_ResultFrameCoins(benchmark::State& state) {
    PuzzleScene game;
    MainScene* scene = PuzzleScene::Scene();
    if (!PuzzleScene::Idle()) {
        state.SkipWithError("the puzzle scene did not reach Idle");
        return;
    }
    scene->wordController->ForcedGameClear();
    game.H().Step(600);   // the caption and the result's own coins are over
    Engine::RectTransform* start = scene->scoreContainer->GetGameObject()->GetTransformAs<Engine::RectTransform>();
    const auto flying = [scene] {
        int n = 0;
        for (const auto& coin : scene->coinContainer->canvas->GetGameObject()->Children())
            n += coin->ActiveSelf() ? 1 : 0;
        return n;
    };
    double inFlight = 0;
    int frames = 0;
    for (auto _ : state) {
        if (flying() == 0) {
            state.PauseTiming();
            scene->FlyCoins(100, start);
            state.ResumeTiming();
        }
        game.H().Step();
        inFlight += flying();
        ++frames;
    }
    state.counters["coins"] = frames > 0 ? inFlight / frames : 0;   // coin objects of the burst shown
}
BENCHMARK(BM_ResultFrameCoins)->Unit(benchmark::kMicrosecond);

}  // namespace
