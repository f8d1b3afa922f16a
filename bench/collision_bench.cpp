// The collision manager's frame step against a brute-force test of every
// pair, on the same moving circles (radius 0.5 to 1.5 in the world
// (-10, -10)-(138, 138), half White and half Black, [White][Black] on).
//
// BM_CollisionOnUpdate/<n>: one OnUpdate per iteration (the time measured);
// counters: brute_ms, the brute-force test of the same positions with the
// same matrix and circle test, and ratio = brute force / OnUpdate. Target:
// ratio >= 3 and under 1 ms at 1,000 circles (release).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "Client/Framework/Colliders/CollisionManager.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"

using namespace Client::Framework::Colliders;

namespace {

constexpr float kMin = -10;
constexpr float kMax = 138;

// One circle with its velocity per iteration; the same collider object is also handed to the
// manager, so moving it here moves it there.
struct Mover {
    std::shared_ptr<ColliderCircle> circle;
    float vx, vy;
};

// A wall reverses the velocity but not the step already taken, so a circle can overshoot by up to
// one step and comes back on the next. With radius 1, x = 136.9 and vx = 0.3, x becomes 137.2, its
// edge at 138.2 is past 138, vx turns to -0.3, and the next call returns x to 136.9.
void Move(std::vector<Mover>& movers) {
    for (auto& m : movers) {
        Engine::Vector3 p = m.circle->position;
        p.x += m.vx;
        p.y += m.vy;
        const float r = m.circle->size.x;
        if (p.x - r < kMin || p.x + r > kMax) m.vx = -m.vx;
        if (p.y - r < kMin || p.y + r > kMax) m.vy = -m.vy;
        m.circle->SetPosition(p);
    }
}

void BM_CollisionOnUpdate(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    Engine::Testing::Harness h;
    auto* manager = CollisionManager::Instance();
    manager->Initialize(CollisionConfig::AttributeType::Num, Engine::Rect::MinMaxRect(kMin, kMin, kMax, kMax));
    manager->SetAttribute(CollisionConfig::AttributeType::White, CollisionConfig::AttributeType::Black, true);
    // The fixed seed repeats the same layout and velocities from run to run for a given count.
    std::mt19937 random(1000);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    long long hits = 0;
    std::vector<Mover> movers;
    for (int i = 0; i < state.range(0); ++i) {
        // The radius is drawn first because it narrows the range of the centre, which starts every
        // circle inside the walls.
        const float r = uniform(0.5f, 1.5f);
        auto c = std::make_shared<ColliderCircle>(Engine::Vector2{uniform(kMin + r, kMax - r), uniform(kMin + r, kMax - r)}, r);
        c->attributeType = i % 2 ? CollisionConfig::AttributeType::Black : CollisionConfig::AttributeType::White;
        c->onCollision = [&hits](CollisionResult&) { ++hits; };
        manager->AddCollider(c);
        movers.push_back({c, uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f)});
    }
    double treeSeconds = 0;
    double bruteSeconds = 0;
    CollisionResult scratch;
    for (auto _ : state) {
        // Moving before the clock starts keeps it out of both timings and gives both tests the
        // same positions.
        Move(movers);
        const auto t0 = std::chrono::steady_clock::now();
        manager->OnUpdate();
        const auto t1 = std::chrono::steady_clock::now();
        const double tree = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(tree);
        treeSeconds += tree;

        const auto b0 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < movers.size(); ++i) {
            for (std::size_t k = i + 1; k < movers.size(); ++k) {
                ColliderBase* a = movers[i].circle.get();
                ColliderBase* b = movers[k].circle.get();
                // Either order of the pair may be the enabled one. With only [White][Black] on,
                // circles 0 and 1 pass as they are, 1 and 2 are swapped so that White comes first,
                // and 0 and 2, both White, are skipped.
                if (!manager->GetAttribute(a->attributeType, b->attributeType)) {
                    if (!manager->GetAttribute(b->attributeType, a->attributeType)) continue;
                    std::swap(a, b);
                }
                if (CollisionCalculater::Calc(scratch, *a, *b)) a->onCollision(scratch);
            }
        }
        bruteSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["brute_ms"] = bruteSeconds / n * 1e3;
    // Both totals cover the same iterations, so the count cancels out; the guard avoids dividing
    // by zero.
    state.counters["ratio"] = treeSeconds > 0 ? bruteSeconds / treeSeconds : 0;
    state.counters["pairs"] = manager->LastPairCount();
    benchmark::DoNotOptimize(hits);
}

// Manual time makes the benchmark report what SetIterationTime receives, leaving out the
// brute-force loop.
BENCHMARK(BM_CollisionOnUpdate)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
