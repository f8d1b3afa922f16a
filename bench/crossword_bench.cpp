// The crossword generator on the committed word table, on the authoring
// scene's 10 x 8 field.
//
// BM_CreateQuestion/<w>: one successful puzzle of w words per iteration,
// failed searches retried; counters: the share of searches that succeed and
// the longest the search queue grew.
// BM_ShippedBatch: every prepared puzzle the game ships (the counts of
// StageIndexConverter, 2,100 puzzles), retries included, single-threaded.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Word/BreadthFirstQuestionCreater.h"
#include "Client/Game/Word/StageIndexConverter.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using Client::Game::Model::Master::CrosswordMasters;
using Client::Game::Model::Master::WordMaster;
using Client::Game::Word::BreadthFirstQuestionCreater;
using Client::Game::Word::QuestionData;
using Client::Game::Word::StageIndexConverter;

namespace {

constexpr int kFieldX = 10;
constexpr int kFieldY = 8;

WordMaster* Table() {
    static WordMaster* table = [] {
        Engine::Application::SetDataPath(KANAGRID_SOURCE_DIR);
        WordMaster* t = CrosswordMasters::LoadPackaged<WordMaster>();
        if (!t) std::abort();
        return t;
    }();
    return table;
}

struct Attempts {
    long searches = 0;
    std::size_t peakQueue = 0;
};

// Searches until one succeeds, as the authoring scene retries.
void CreateOne(WordMaster* table, int numWord, Attempts& attempts) {
    while (true) {
        BreadthFirstQuestionCreater creater(table);
        std::vector<QuestionData> words;
        const bool found = creater.CreateQuestion(kFieldX, kFieldY, numWord, words);
        ++attempts.searches;
        attempts.peakQueue = std::max(attempts.peakQueue, creater.PeakQueueLength());
        benchmark::DoNotOptimize(words.data());
        if (found) return;
    }
}

void BM_CreateQuestion(benchmark::State& state) {
    WordMaster* table = Table();
    const int numWord = static_cast<int>(state.range(0));
    Engine::Random::InitState(static_cast<std::uint32_t>(numWord));
    Attempts attempts;
    long puzzles = 0;
    for (auto _ : state) {
        CreateOne(table, numWord, attempts);
        ++puzzles;
    }
    state.counters["success_rate"] = static_cast<double>(puzzles) / static_cast<double>(attempts.searches);
    state.counters["peak_queue"] = static_cast<double>(attempts.peakQueue);
}
BENCHMARK(BM_CreateQuestion)->DenseRange(3, 14)->Unit(benchmark::kMillisecond);

void BM_ShippedBatch(benchmark::State& state) {
    WordMaster* table = Table();
    const StageIndexConverter counts;
    for (auto _ : state) {
        Engine::Random::InitState(2100);
        Attempts attempts;
        long puzzles = 0;
        for (int numWord = 3; numWord <= 14; ++numWord) {
            for (int n = 0; n < counts.GetMaxIndex(numWord - 3); ++n) {
                CreateOne(table, numWord, attempts);
                ++puzzles;
            }
        }
        state.counters["puzzles"] = static_cast<double>(puzzles);
        state.counters["searches"] = static_cast<double>(attempts.searches);
        state.counters["peak_queue"] = static_cast<double>(attempts.peakQueue);
    }
}
BENCHMARK(BM_ShippedBatch)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
