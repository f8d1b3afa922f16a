/*
 * Gives the position of a thrown body after a time, from either a push or a starting velocity,
 * under constant gravity and without drag.
 */
#include "Client/Game/Utils/TrajectoryCalculate.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Client::Game::Utils {

using Engine::Vector3;

Vector3 TrajectoryCalculate::Force(Vector3 start, Vector3 force, float mass, Vector3 gravity, float gravityScale, float time) {
    const Vector3 fall = gravity * 0.5f * gravityScale * time * time;
    // Written as a negation so that NaN is caught too; such a body only falls.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Engine::Log::Warning(fmt::format("TrajectoryCalculate: mass {} gives no push", mass));
        return start + fall;
    }
    // The force acts for one fixed step: force 10, mass 2 and a step of 0.02 s give a speed of
    // 0.1.
    return start + (fall + force / mass * Engine::Time::FixedDeltaTime() * time);
}

Vector3 TrajectoryCalculate::Velocity(Vector3 start, Vector3 velocity, Vector3 gravity, float gravityScale, float time) {
    return start + (velocity * time + gravity * 0.5f * gravityScale * time * time);
}

}  // namespace Client::Game::Utils
