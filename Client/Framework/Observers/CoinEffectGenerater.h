#pragma once
// The coin burst: coins spring from one place and fly in a loose swarm to
// another. One call makes every coin (pooled copies of a template that
// carries a UI image) and schedules its tweens on game time, then returns.
//
// The coins leave in groups of a = max(count / 5, 1), the groups
// create_interval apart, the first after delay: coin i leaves at
// t0 = (i / a) x create_interval + delay. Each flies for move_time along a
// Catmull-Rom curve through a middle point (MiddlePoint) to the end, slow at
// first and fast on arrival (in-cubic). It is invisible until t0 + 0.04 s,
// then shows at scale 0.2, grows to 0.8 over 0.2 x move_time, holds for
// 0.7 x move_time, shrinks to 0.5 over the last tenth, and 0.04 s after its
// arrival goes back to the scene's pool.
//
// startFunc runs at each coin's departure, goalFunc at each arrival, and
// finishFunc once, right after the last coin's goalFunc; each may be empty.
// A count of 0 or less makes nothing and calls nothing. Coins and their
// callbacks end quietly when the coins' scene goes. A start equal to the
// end flies every coin on the spot, arriving after move_time.

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace Client::Framework::Observerss {

class CoinEffectGenerater {
public:
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;
    using Action = std::function<void()>;

    // The positions are local points of parent.
    static void Create(const Template& coin, Engine::Transform* parent, Engine::Vector3 start_position,
                       Engine::Vector3 end_position, int count, float width, float create_interval, float move_time,
                       float delay, Action startFunc, Action goalFunc, Action finishFunc);

    // The middle point of one coin's path from start, d being the way to the
    // end: start + d x f, f from 0.2 to 0.5 (in steps of 1/1000), plus a
    // sideways scatter of 0 to width at +90 or -90 degrees about z from d
    // (none when count is 2 or less, or when d is zero). Draws three values
    // from the shared random generator, whatever the count.
    static Engine::Vector3 MiddlePoint(Engine::Vector3 start, Engine::Vector3 d, int count, float width);
};

class CoinEffectGeneraterUGUI {
public:
    // Flies from start_transform to end_transform: the coins are placed
    // under parent (a canvas, or the two rectangles' common parent) at the
    // points where the two rectangles' pivots lie.
    static void Create(const CoinEffectGenerater::Template& coin, Engine::Transform* parent,
                       Engine::RectTransform* start_transform, Engine::RectTransform* end_transform, int count,
                       float width, float create_interval, float move_time, float delay,
                       CoinEffectGenerater::Action startFunc, CoinEffectGenerater::Action goalFunc,
                       CoinEffectGenerater::Action finishFunc);
};

}  // namespace Client::Framework::Observerss
