// The script engine: one Play of a long run of immediate rows, and the
// substitution of variable references.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Client/Framework/Scripts/ScriptEngine.h"
#include "Client/Framework/Scripts/ScriptVar.h"
#include "Client/Game/Containers/Scripts/ScriptEngineContainer.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"

namespace {

using Client::Framework::Scripts::ScriptEngine;
using Client::Framework::Scripts::ScriptVar;
using Client::Game::Model::Master::ScriptCommandMaster;
using Client::Game::Model::Master::ScriptVarMaster;

// Target: under 5 ms in a release build for 10,000 rows.
void BM_PlayTenThousandSetObjectRows(benchmark::State& state) {
    Engine::Testing::Harness h;
    Engine::Prefs::UseMemory();
    // The brace list of pairs becomes one object, so the array starts with a single row: the label
    // that Play names below.
    nlohmann::json rows = nlohmann::json::array({{{"id", 0}, {"command", "Label"}, {"arg1", "Run"}}});
    // Ids follow on from the label's 0, and arg3 cycles through 0 to 319, so neighbouring rows
    // differ: row 321 carries "1".
    for (int i = 1; i <= 10000; ++i) {
        rows.push_back({{"id", i}, {"command", "SetObject"}, {"arg1", "k"}, {"arg3", std::to_string(i % 320)},
                        {"arg4", "-120.5"}, {"arg5", "2"}, {"arg6", "0.01"}});
    }
    rows.push_back({{"id", 10001}, {"command", "StayEnd"}});
    ScriptCommandMaster commands(rows);
    ScriptVarMaster vars(nlohmann::json::array());
    auto* container = Engine::GameObject::Create("Container")
                          ->AddComponent<Client::Game::Containers::Scripts::ScriptEngineContainer>();
    // Every SetObject row names "k" in arg1, so the entry is made before the first Play.
    container->objectDict["k"] = Engine::GameObject::Create<Engine::RectTransform>("Object");
    ScriptEngine* engine = ScriptEngine::Instance();
    engine->Initialize(container, &commands, &vars);
    for (auto _ : state) {
        engine->Play("Run", [] {});
        // The end row is the 10,001st of the frame: it runs in the next one.
        state.PauseTiming();
        // The step lets the run reach its end row before the next Play, outside the measured time.
        h.Step();
        state.ResumeTiming();
    }
    // Counts the SetObject rows alone, without the label and the end row.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlayTenThousandSetObjectRows)->Unit(benchmark::kMillisecond);

// A 1 KiB text with 50 references to int and text variables.
void BM_ReplaceString(benchmark::State& state) {
    Engine::Testing::Harness h;
    ScriptVar* vars = ScriptVar::Instance();
    vars->varInts = {{"stage", 12}, {"coins", -3400}};
    vars->varStrings = {{"name", "ねこ"}, {"place", "forest"}};
    // No variable is set for the last name, so 10 of the 50 references name a missing one.
    const char* refs[] = {"$stage$", "$coins$", "$name$", "$place$", "$missing$"};
    std::size_t referenceBytes = 0;
    for (int i = 0; i < 50; ++i) referenceBytes += std::string_view(refs[i % 5]).size();
    // The five references take 36 bytes, so ten rounds take 360 and the gap is (1024 - 360) / 50 =
    // 13. The subtraction is unsigned: the references must not exceed 1024 bytes in total.
    const std::size_t gap = (1024 - referenceBytes) / 50;
    std::string text;
    for (int i = 0; i < 50; ++i) text += std::string(refs[i % 5]) + std::string(gap, 'w');
    // The rounded-down gap leaves 360 + 650 = 1010 bytes, so 14 more fill the text up.
    text.append(1024 - text.size(), 'w');
    for (auto _ : state) benchmark::DoNotOptimize(vars->ReplaceString(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReplaceString);

}  // namespace
