// The physics layer at the sizes the action games reach: 1,000 static boxes
// (a 10 x 10 x 10 grid, 1 unit boxes 2 units apart) and 200 trigger spheres
// on kinematic bodies sweeping through them.
//
// BM_TriggerPass: one frame per iteration in which every sphere moves and
// the physics phase pushes the moved colliders, pairs them and delivers the
// trigger events (each sphere counts what it hears). Target: under 1 ms.
// BM_PickRays: 1,000 ray casts from a perspective camera through screen
// points spread over the view, nothing moving in between. Target: under 1 ms
// for the 1,000.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

constexpr int kGrid = 10;
constexpr int kMovers = 200;

class Sweeper : public Component, public ContactHandler {
    ENGINE_COMPONENT(Sweeper, "Bench.Sweeper")

public:
    Vector3 start;
    Vector3 velocity;
    int heard = 0;
    void OnTriggerEnter(Collider*) override { ++heard; }
    void OnTriggerStay(Collider*) override { ++heard; }
    void OnTriggerExit(Collider*) override { ++heard; }

protected:
    void Update() override {
        // Back and forth across the grid.
        const float t = static_cast<float>(Time::FrameCount() % 240) / 60.0f;
        GetTransform()->SetPosition(start + velocity * (t < 2 ? t : 4 - t));
    }
};

void BuildField() {
    for (int x = 0; x < kGrid; ++x)
        for (int y = 0; y < kGrid; ++y)
            for (int z = 0; z < kGrid; ++z) {
                GameObject* go = GameObject::Create("Box");
                go->GetTransform()->SetPosition({x * 2.0f, y * 2.0f, z * 2.0f});
                go->AddComponent<BoxCollider>();
            }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0, 2.0f * kGrid), speed(-4, 4);
    for (int i = 0; i < kMovers; ++i) {
        GameObject* go = GameObject::Create("Sweeper");
        auto* sweeper = go->AddComponent<Sweeper>();
        sweeper->start = {place(random), place(random), place(random)};
        sweeper->velocity = {speed(random), speed(random), speed(random)};
        go->GetTransform()->SetPosition(sweeper->start);
        go->AddComponent<Rigidbody>()->isKinematic = true;
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(0.6f);
        sphere->SetIsTrigger(true);
    }
}

void BM_TriggerPass(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    BuildField();
    h.Step(2);
    for (auto _ : state) h.Step();
    int heard = 0;
    for (Component* c : World::Get().AllComponents())
        if (auto* s = dynamic_cast<Sweeper*>(c)) heard += s->heard;
    state.counters["events_per_pass"] = benchmark::Counter(heard, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerPass)->Unit(benchmark::kMicrosecond);

void BM_PickRays(benchmark::State& state) {
    Log::SetEnabled(false);
    Testing::Harness h;
    BuildField();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({kGrid - 1.0f, kGrid - 1.0f, -15});
    auto* camera = cam->AddComponent<Camera>();
    h.Step(200);
    std::vector<Ray> rays;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, 640), y(0, 1136);
    for (int i = 0; i < 1000; ++i) rays.push_back(camera->ScreenPointToRay({x(random), y(random), 0}));
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(ray, hit);
        }
    }
    state.counters["hits_per_1000"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PickRays)->Unit(benchmark::kMicrosecond);

}  // namespace
