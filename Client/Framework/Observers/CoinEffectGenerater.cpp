/*
 * Schedules a burst of coins up front, two sequences per coin. LaunchCoin takes a coin from the
 * pool, starts the visual sequence that shows, scales and finally returns it, and hands its path
 * tween back to Create. Create wraps that path in a flight sequence that carries the callbacks.
 * Both sequences start from the same t0, so their timings must be changed together. The UGUI
 * variant only converts two rectangles to local points and then calls Create.
 */
#include "Client/Framework/Observers/CoinEffectGenerater.h"

#include <algorithm>
#include <utility>

#include "Client/Framework/Core/AMath.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Client::Framework::Observerss {

namespace {

using Core::AMath;
using Pools::ObjectPool;

constexpr float kStartScale = 0.2f;
constexpr float kGrowScale = 0.8f;
constexpr float kEndScale = 0.5f;
// This lag also keeps the coin out of the pool until its path has ended: the path finishes at t0 +
// move_time, the visual sequence 0.04 s later. Without it a coin could be reused while its old
// path still moves it.
constexpr float kShowDelay = 0.04f;   // the visual sequence runs this far behind the path
constexpr int kPathResolution = 10;

// Puts one pooled coin at start under parent, invisible, and schedules its
// visual sequence; returns its path tween (empty without a coin).
Engine::Tween LaunchCoin(const CoinEffectGenerater::Template& prefab, Engine::Transform* parent,
                         Engine::Vector3 start, Engine::Vector3 middle, Engine::Vector3 end, float t0,
                         float move_time) {
    Engine::GameObject* coin = ObjectPool::Instance()->CreateGameObject(prefab);
    if (!coin) return {};
    Engine::Transform* t = coin->GetTransform();
    // Position, scale and colour are all set again because a coin that has flown before was left
    // at the end point, at scale 0.5 and opaque white.
    t->SetParent(parent, false);
    t->SetLocalPosition(start);
    t->SetLocalScale(Engine::Vector3::One() * kStartScale);
    Engine::Ref<Engine::Image> image = coin->GetComponent<Engine::Image>();
    if (image) image->SetColor({1, 1, 1, 0});
    else Engine::Log::Warning("CoinEffectGenerater: the coin template " + prefab->Path() + " has no UI image");

    // With t0 = 0.1 and move_time = 1 the coin shows at 0.14, has grown by 0.34, holds until 1.04
    // and has shrunk by 1.14. The three factors 0.2, 0.7 and 0.1 add up to 1, which keeps this
    // sequence as long as the path.
    Engine::Sequence visual = Engine::Tweens::NewSequence();
    visual.AppendInterval(t0 + kShowDelay)
        .AppendCallback([image] {
            if (Engine::Image* i = image.Get()) i->SetColor(Engine::Color::White);
        })
        .Append(Engine::Tweens::Scale(t, kGrowScale, 0.2f * move_time))
        .AppendInterval(0.7f * move_time)
        .Append(Engine::Tweens::Scale(t, kEndScale, 0.1f * move_time));
    Engine::Ref<Engine::GameObject> coinRef = coin;
    visual.SetTarget(coin);
    // The coin is held by a reference and checked again here, since it may have been destroyed, or
    // be on its way out, before the sequence completes.
    visual.OnComplete([coinRef] {
        if (Engine::GameObject* c = coinRef.Get(); c && !c->IsDestroying()) ObjectPool::Instance()->DestroyPool(c);
    });
    return Engine::Tweens::LocalPath(t, {middle, end}, move_time, kPathResolution).SetEase(Engine::Ease::InCubic);
}

}  // namespace

Engine::Vector3 CoinEffectGenerater::MiddlePoint(Engine::Vector3 start, Engine::Vector3 d, int count, float width) {
    const Engine::Vector3 unit = d.Normalized();   // zero for a zero d
    // Both random draws come before the count test below, so a small burst advances the shared
    // generator as far as a large one.
    const float scatter = AMath::FRand(0, width, 1000);
    const bool left = AMath::Rand(0, 100) < 50;
    // A quarter turn about z: (x, y) to (-y, x), or to (y, -x) the other way.
    Engine::Vector3 s = left ? Engine::Vector3{-unit.y, unit.x, unit.z} : Engine::Vector3{unit.y, -unit.x, unit.z};
    s *= scatter;
    // One or two coins fly without sideways scatter; their middle point still varies along the
    // straight line from start to end.
    if (count <= 2) s = Engine::Vector3::Zero();
    return start + d * AMath::FRand(0.2f, 0.5f, 1000) + s;
}

void CoinEffectGenerater::Create(const Template& coin, Engine::Transform* parent, Engine::Vector3 start_position,
                                 Engine::Vector3 end_position, int count, float width, float create_interval,
                                 float move_time, float delay, Action startFunc, Action goalFunc, Action finishFunc) {
    if (count <= 0) return;
    if (!coin || !parent) {
        Engine::Log::Warning("CoinEffectGenerater: no coin template or no parent; no coins fly");
        return;
    }
    const Engine::Vector3 d = end_position - start_position;
    // Integer division sets the group size: 12 coins give 2 per group and so 6 groups, while 3
    // coins give max(0, 1) = 1. The floor of 1 also keeps the division by perGroup below from
    // dividing by zero.
    const int perGroup = std::max(count / 5, 1);
    for (int i = 0; i < count; ++i) {
        const Engine::Vector3 middle = MiddlePoint(start_position, d, count, width);
        // i / perGroup is an integer division on purpose, so coins of one group share a departure
        // time. With perGroup 2, create_interval 0.1 and delay 0.5, coins 4 and 5 both leave at 2
        // x 0.1 + 0.5 = 0.7.
        const float t0 = static_cast<float>(i / perGroup) * create_interval + delay;
        Engine::Tween path = LaunchCoin(coin, parent, start_position, middle, end_position, t0, move_time);

        // The flight runs whether or not a coin could be made, so every
        // callback still comes at its time; it ends with parent's scene.
        Engine::Sequence flight = Engine::Tweens::NewSequence();
        flight.SetTarget(parent);
        flight.AppendInterval(t0);
        if (startFunc) flight.AppendCallback(startFunc);
        // An empty path means that no coin was made; an interval of the same length keeps goalFunc
        // on time.
        if (path) flight.Append(path);
        else flight.AppendInterval(move_time);
        const bool last = i == count - 1;
        // The callbacks are captured by value because the flights complete long after Create has
        // returned and its parameters are gone.
        flight.OnComplete([goalFunc, finishFunc, last] {
            if (goalFunc) goalFunc();
            if (last && finishFunc) finishFunc();
        });
    }
}

void CoinEffectGeneraterUGUI::Create(const CoinEffectGenerater::Template& coin, Engine::Transform* parent,
                                     Engine::RectTransform* start_transform, Engine::RectTransform* end_transform,
                                     int count, float width, float create_interval, float move_time, float delay,
                                     CoinEffectGenerater::Action startFunc, CoinEffectGenerater::Action goalFunc,
                                     CoinEffectGenerater::Action finishFunc) {
    // Tested before the pointers, so an empty burst returns without a warning even when a
    // transform is missing.
    if (count <= 0) return;
    if (!parent || !start_transform || !end_transform) {
        Engine::Log::Warning("CoinEffectGeneraterUGUI: no parent, start or end; no coins fly");
        return;
    }
    // The rectangles' pivots as points of parent: with parent their common
    // parent, these are their local positions.
    const Engine::Vector3 start = parent->InverseTransformPoint(start_transform->Position());
    const Engine::Vector3 end = parent->InverseTransformPoint(end_transform->Position());
    CoinEffectGenerater::Create(coin, parent, start, end, count, width, create_interval, move_time, delay,
                                std::move(startFunc), std::move(goalFunc), std::move(finishFunc));
}

}  // namespace Client::Framework::Observerss
