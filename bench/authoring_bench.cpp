// The shipped set of prepared puzzles (2,100, word counts 3 to 14) made
// through the authoring scene as `kanagrid-tools puzzles --shipped` makes
// them: a scene load and a start-up per batch, the sliders set, Create
// pressed, frames run until the batch ends, every puzzle stored. The files go
// to a scratch data folder on /dev/shm where there is one, so the time is the
// scene's and not the disk's syncs (on a disk each stored file is synced).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Game/Model/Master/GameMasters.h"
#include "Client/Game/Scene/SceneBase.h"
#include "Client/Game/Word/StageIndexConverter.h"
#include "Client/Scenes/CreateQuestionScene.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

// A data folder whose Client/Resources links the packaged folders and holds
// a WordData of its own; removed at the end.
class ScratchData {
public:
    ScratchData() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "kanagrid-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        const fs::path packaged = fs::path(KANAGRID_SOURCE_DIR) / "Client" / "Resources";
        const fs::path root = dir_ / "Client" / "Resources";
        fs::create_directories(root / "WordData");
        for (const auto& e : fs::directory_iterator(packaged))
            if (e.path().filename() != "WordData") fs::create_directory_symlink(e.path(), root / e.path().filename());
        fs::create_directories(dir_ / "profile");
    }
    ~ScratchData() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& Path() const { return dir_; }

private:
    fs::path dir_;
};

void BM_ShippedThroughScene(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    ScratchData scratch;
    Engine::Application::SetDataPath(scratch.Path());
    Engine::Application::SetPersistentDataPath(scratch.Path() / "profile");
    const Client::Game::Word::StageIndexConverter counts;
    std::vector<Client::Scenes::AuthoringBatch> batches;
    for (int w = 3; w <= 14; ++w) batches.push_back({w, w, counts.GetMaxIndex(w - 3)});
    for (auto _ : state) {
        Engine::Prefs::UseMemory();
        Client::Framework::Scenes::Boot::ResetInstanceForTests();
        Client::Game::Scene::SceneBase::ResetInitalizedForTests();
        Client::Framework::Dao::Heap::Instance()->AllClear();
        Client::Game::Model::Master::RegisterGameMasters();
        Client::Scenes::RegisterCreateQuestionScene();
        Engine::Random::InitState(2100);
        const auto result =
            Client::Scenes::RunAuthoringBatches(batches, 50, [] { Engine::World::Get().Frame(1.0f / 60.0f); });
        if (!result.ok) state.SkipWithError(result.error.c_str());
        Engine::World::Reset();
    }
    state.counters["puzzles"] = 2100;
}
BENCHMARK(BM_ShippedThroughScene)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
