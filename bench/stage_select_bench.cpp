// The stage map as the game builds it, headless (null graphics backend), on
// the packaged masters: from the load of "StageSelectScene" to its pages
// built, for 26 opened stages and for 1,000 (the most it builds).
// Target: under 100 ms for 1,000 (release).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/StageSelectScene.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/graphics.h"
#include "engine/testing/fake_ads.h"
#include "engine/testing/fake_analytics.h"
#include "engine/testing/harness.h"

namespace fs = std::filesystem;
using Client::Game::Scene::StageSelectScene;

namespace {

bool Built() {
    auto* scene = Engine::FindObjectOfType<StageSelectScene>();
    return scene && !scene->pageList.empty();
}

void BM_StageMapBuild(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "kanagrid-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path dir = pattern;
    Engine::Log::SetEnabled(false);
    Engine::Application::SetDataPath(KANAGRID_SOURCE_DIR);
    Engine::Application::SetPersistentDataPath(dir);
    Engine::Prefs::UseMemory();
    Client::Framework::Scenes::Boot::ResetInstanceForTests();
    Client::Game::Scene::SceneBase::ResetInitalizedForTests();
    Client::Framework::Dao::Heap::Instance()->AllClear();
    Client::Framework::Dao::MasterRegistry::RegisterFrameworkMasters();
    Client::Game::Model::Master::RegisterGameMasters();
    Client::Scenes::RegisterAll();
    Client::Framework::Core::PlayerPrefsEx::SetInt("ForwordStage", static_cast<int>(state.range(0)), true);
    {
        // The harness puts back the null services: the fakes go in after it.
        Engine::Testing::Harness h;
        auto* ads = Engine::Testing::FakeAds::Install();
        auto* analytics = Engine::Testing::FakeAnalytics::Install();
        Engine::Graphics::SetBackend(std::make_unique<Engine::NullRenderBackend>());
        const auto load = [&] {
            h.LoadScene("StageSelectScene");
            for (int i = 0; i < 1200 && !Built(); ++i) {
                if (ads->initializeCalls > 0) ads->CompleteInitialize();
                if (analytics->CheckPending()) analytics->AnswerReadiness(Engine::AnalyticsReadiness::Available);
                h.Step();
            }
        };
        load();   // the start-up sequence runs once per process
        if (!Built()) state.SkipWithError("the stage map was not built");
        for (auto _ : state) load();
        state.counters["frames"] = static_cast<double>(Engine::FindObjectOfType<StageSelectScene>()->frameList.size());
        Engine::World::Reset();
    }
    Engine::Prefs::UseMemory();
    Engine::Log::SetEnabled(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StageMapBuild)->Arg(26)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
