#pragma once
// Where a thrown body is after `time` seconds, each axis alike (g gravity,
// s gravityScale, t time):
//   Force:    start + g x 0.5 x s x t² + force / mass x fixed step x t
//             (pushed by force for one physics step, Time::FixedDeltaTime,
//             then flying freely; a mass of 0 or less, or not finite, adds no
//             push and is logged)
//   Velocity: start + velocity x t + g x 0.5 x s x t²

#include "engine/math/vector.h"

namespace Client::Game::Utils {

class TrajectoryCalculate {
public:
    static Engine::Vector3 Force(Engine::Vector3 start, Engine::Vector3 force, float mass, Engine::Vector3 gravity,
                                 float gravityScale, float time);
    static Engine::Vector3 Velocity(Engine::Vector3 start, Engine::Vector3 velocity, Engine::Vector3 gravity,
                                    float gravityScale, float time);
};

}  // namespace Client::Game::Utils
