// The coin burst at the size of a big reward: 50 coins in flight, each on
// its path tween with its visual sequence, under a canvas with the null
// graphics backend.
//
// BM_CoinBurstFrame: one frame per iteration while all 50 coins fly (their
// flight is made long enough that none lands during the run). Target: under
// 0.5 ms.

#include <benchmark/benchmark.h>

#include "Client/Framework/Observers/CoinEffectGenerater.h"
#include "Client/Scenes/ResultWidgets.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

using namespace Engine;

namespace {

constexpr int kCoins = 50;
constexpr float kFlightSeconds = 1e6f;

void BM_CoinBurstFrame(benchmark::State& state) {
    Testing::Harness h;
    Log::SetEnabled(false);
    Prefs::UseMemory();
    Random::InitState(1);
    Client::Scenes::RegisterResultWidgetTemplates();
    GameObject* go = GameObject::Create<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    auto* canvas = go->GetTransformAs<RectTransform>();
    RectTransform* from = Client::Scenes::Box("From", canvas, {290, 300, 60, 60});
    RectTransform* to = Client::Scenes::Box("To", canvas, {560, 1060, 60, 60});
    Client::Framework::Observerss::CoinEffectGeneraterUGUI::Create(Templates::Find(Client::Scenes::kCoinTemplate),
                                                                   canvas, from, to, kCoins, 50, 0.05f,
                                                                   kFlightSeconds, 0, nullptr, nullptr, nullptr);
    h.Step(30);   // every group has left and shows
    for (auto _ : state) h.Step();
    int flying = 0;
    for (const auto& child : go->Children()) flying += child->Name() == "Coin" && child->ActiveSelf() ? 1 : 0;
    state.counters["coins"] = flying;
    Log::SetEnabled(true);
}
BENCHMARK(BM_CoinBurstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
