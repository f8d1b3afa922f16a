// Particle bursts: eight systems of 64 particles each (spark-textured
// squares 0.3 units wide, as the spark explosion's), ten units in front of a
// perspective camera, as an explosion-heavy frame shows them.
//
// BM_ParticleFrame: one whole frame per iteration: the particles move, the
// draw list is built (one mesh item per system), and the offscreen backend
// draws it into its 640 x 1136 image. Target: under 2 ms.
// BM_ParticleDrawList: the same frame with the null backend (no
// rasterising): what the emitter and the draw pass cost on their own.
// Counters: particles and the pixels they cover in the last frame.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

constexpr int kSystems = 8, kParticles = 64;

std::shared_ptr<Sprite> Spark() {
    static const auto spark = [] {
        Application::SetDataPath(KANAGRID_SOURCE_DIR);
        auto sheet = Resources::LoadAll<Sprite>("Sprites/GameEffect");
        if (!sheet) std::abort();
        for (auto& s : *sheet)
            if (s->name == "spark") return s;
        std::abort();
    }();
    return spark;
}

// Bursts that start again each second: every frame shows all eight full.
void BuildBursts() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 3, -10});
    cameraObject->GetTransform()->LookAt({0, 2, 0});
    cameraObject->AddComponent<Camera>();
    for (int i = 0; i < kSystems; ++i) {
        auto* go = GameObject::Create("Burst");
        go->SetActive(false);
        go->GetTransform()->SetPosition({static_cast<float>(i % 4) * 2 - 3, 1.5f + static_cast<float>(i / 4) * 2.5f, 0});
        auto* p = go->AddComponent<ParticleSystem>();
        p->loop = true;
        p->duration = 1;
        p->startLifetime = 1;
        p->burstCount = kParticles;
        p->startSpeed = 2;
        p->startSize = 0.3f;   // the spark explosion's size
        p->startColor = Color{1, 0.8f, 0.3f, 1};
        p->endColor = Color{1, 0.3f, 0.1f, 0};
        p->gravity = {0, -3, 0};
        p->randomSeed = static_cast<std::uint32_t>(i + 1);
        p->sprite = Spark();
        go->SetActive(true);
    }
}

int DrawnParticles() {
    int n = 0;
    for (const DrawItem& item : Graphics::LastFrame().Items()) n += static_cast<int>(item.vertices.size() / 4);
    return n;
}
double CoveredPixels() {
    double n = 0;
    for (const DrawItem& item : Graphics::LastFrame().Items())
        for (std::size_t k = 0; k + 3 < item.vertices.size(); k += 4)
            n += (item.vertices[k + 2].position.x - item.vertices[k].position.x) * (item.vertices[k + 2].position.y - item.vertices[k].position.y);
    return n;
}

void RunFrames(benchmark::State& state, std::unique_ptr<RenderBackend> backend) {
    Log::SetEnabled(false);
    Testing::Harness h;
    Graphics::SetBackend(std::move(backend));
    BuildBursts();
    h.Step(30);   // half a second in: the particles spread out
    for (auto _ : state) h.Step();
    state.counters["particles"] = DrawnParticles();
    state.counters["pixels"] = CoveredPixels();
    Graphics::SetBackend(nullptr);
}

void BM_ParticleFrame(benchmark::State& state) { RunFrames(state, std::make_unique<OffscreenBackend>()); }
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond);

void BM_ParticleDrawList(benchmark::State& state) { RunFrames(state, std::make_unique<NullRenderBackend>()); }
BENCHMARK(BM_ParticleDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
