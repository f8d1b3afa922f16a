// The character controller: collide and slide through capsule sweeps.
#include "engine/nav/character_controller.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace Engine {

namespace {

// Upper bound on sweeps for the level part; motion still left after the last one is dropped.
constexpr int kSlides = 4;
constexpr float kTiny = 1e-6f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

unsigned FlagOf(Vector3 normal) {
    // 0.7 is the cosine of about 45.6 degrees, so a surface tilted less than that from level
    // counts as below, or as above when it faces down.
    if (normal.y > 0.7f) return CollisionFlagsBelow;
    if (normal.y < -0.7f) return CollisionFlagsAbove;
    return CollisionFlagsSides;
}

}  // namespace

unsigned CharacterController::Move(Vector3 motion) {
    flags_ = CollisionFlagsNone;
    Transform* t = GetTransform();
    Vector3 position = t->Position();
    const float values[] = {radius, height, stepOffset, skinWidth};
    bool usable = Finite(motion) && Finite(center) && Finite(position) && radius > 0 && height > 0;
    // Zero is allowed here, so stepOffset and skinWidth may be 0; radius and height were held to
    // more than 0 above.
    for (float v : values) usable = usable && std::isfinite(v) && v >= 0;
    if (!usable) {
        if (!warned_)
            Log::Warning(fmt::format("CharacterController.Move on {}: the motion or the settings are not usable",
                                     GetGameObject()->Name()));
        // Stays set until a usable Move clears it, so a run of bad calls logs once.
        warned_ = true;
        return flags_;
    }
    warned_ = false;

    QueryFilter filter;
    filter.includeTriggers = false;
    filter.includeMovers = false;
    filter.ignore = t;
    // The capsule's end-sphere centres relative to the position: the whole
    // capsule, and the one that leaves out the lowest stepOffset.
    const float half = std::max(height * 0.5f, radius);
    // With the default settings half is 1, topY 1.5, bottomY 0.5 and raisedY 0.8. A height below
    // twice the radius gives a sphere, with both centres at center.y.
    const float topY = center.y + half - radius;
    const float bottomY = center.y - half + radius;
    const float raisedY = std::min(bottomY + stepOffset, topY);
    const auto sweep = [&](float lowY, Vector3 along, float distance, RaycastHit& hit) {
        const Vector3 low = position + Vector3{center.x, lowY, center.z};
        const Vector3 high = position + Vector3{center.x, topY, center.z};
        // Looks skinWidth further than the motion, so a wall just past its end still keeps its
        // gap. position is captured by reference, so each sweep starts where the last one stopped.
        return Physics::CapsuleCast(low, high, radius, along, hit, distance + skinWidth, filter);
    };

    // Level part: collide and slide, the second wall turning the rest along
    // the crease of the two.
    Vector3 rest{motion.x, 0, motion.z};
    Vector3 firstNormal;
    bool hadWall = false;
    for (int i = 0; i < kSlides; ++i) {
        const float length = rest.Magnitude();
        if (length < kTiny) break;
        const Vector3 along = rest / length;
        RaycastHit hit;
        if (!sweep(raisedY, along, length, hit)) {
            position += rest;
            break;
        }
        // Already inside the skin, the difference is negative; 0 keeps the character from being
        // pushed back.
        const float travel = std::max(0.0f, hit.distance - skinWidth);
        position += along * travel;
        flags_ |= FlagOf(hit.normal);
        rest = along * (length - travel);
        const Vector3 n = hit.normal;
        if (!hadWall) {
            rest = Vector3::ProjectOnPlane(rest, n);
            firstNormal = n;
            hadWall = true;
        } else {
            const Vector3 crease = Vector3::Cross(firstNormal, n);
            // Nearly parallel normals have no usable crease, so the rest is dropped and the loop
            // ends.
            rest = crease.SqrMagnitude() > kTiny ? Vector3::Project(rest, crease.Normalized()) : Vector3::Zero();
            firstNormal = n;
        }
        // A sloped normal can tilt the rest up or down; this part has to stay level.
        rest.y = 0;
    }

    // Up-down part: the whole capsule, stopped by what it meets.
    if (std::fabs(motion.y) > kTiny) {
        const Vector3 along{0, motion.y > 0 ? 1.0f : -1.0f, 0};
        RaycastHit hit;
        // Starts from where the level part ended, so it meets the floor or ceiling there.
        if (sweep(bottomY, along, std::fabs(motion.y), hit)) {
            position.y += along.y * std::max(0.0f, hit.distance - skinWidth);
            flags_ |= FlagOf(hit.normal);
        } else {
            position.y += motion.y;
        }
    }
    t->SetPosition(position);
    return flags_;
}

}  // namespace Engine
