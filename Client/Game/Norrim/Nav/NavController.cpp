/*
 * Moves a character along the path its navigation agent plans. SetDestination hands the goal to
 * the agent or, while the agent's path is invalid, keeps it back for Step to submit. Each timed
 * Step with a finished plan picks an aim among the path's corners, then turns or walks towards it
 * and passes the walked length to Animate. The agent must be set before SetDestination is called,
 * since otherwise the goal is recorded but not planned.
 */
#include "Client/Game/Norrim/Nav/NavController.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

namespace Norrim::Nav {

void NavController::Inititalize() {
    if (agent) return;
    agent = GetComponent<Engine::NavMeshAgent>();
    chrController = GetComponent<Engine::CharacterController>();
    if (Engine::NavMeshAgent* a = agent.Get()) {
        a->speed = 0;
        a->angularSpeed = 0;
        a->acceleration = 0;
    }
}

void NavController::SetDestination(Engine::Vector3 pos) {
    destination = pos;
    hasDestination_ = true;
    Engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    if (a->PathStatus() != Engine::NavMeshPathStatus::PathInvalid) {
        targetStacking = false;
        retried_ = false;
        a->SetDestination(pos);
    } else {
        targetPosition = pos;
        targetStacking = true;
    }
}

void NavController::Stop() {
    hasDestination_ = false;
    targetStacking = false;
    retried_ = false;
    if (Engine::NavMeshAgent* a = agent.Get(); a && a->IsActiveAndEnabled()) a->ResetPath();
}

Engine::Vector3 NavController::LastCorner() {
    Engine::NavMeshAgent* a = agent.Get();
    // Until a plan with corners is there, the destination itself counts as the end. Afterwards the
    // path's own last corner does, so a path that stops short of the destination can still be
    // reached.
    if (!a || a->PathPending() || a->Corners().empty()) return destination;
    return a->Corners().back();
}

float NavController::DistanceXZ(Engine::Vector3 src, Engine::Vector3 dst) {
    src.y = dst.y;
    return Engine::Vector3::Distance(src, dst);
}

bool NavController::IsReached() {
    return DistanceXZ(LastCorner(), GetTransform()->Position()) <= stopDistance;
}

void NavController::Update() { Step(Engine::Time::DeltaTime()); }

void NavController::Step(float dt) {
    Engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    const bool timed = dt > 0 && std::isfinite(dt);
    if (!hasDestination_) {
        // Standing: the animation comes back to normal speed, as after a
        // walk's end, so an attack played after a walk is not sped up.
        if (timed) Animate(0, dt);
        return;
    }
    if (targetStacking) {
        // Submitted afresh: the planner answers the new request, not the
        // status of the one that failed.
        targetStacking = false;
        retried_ = a->SetDestination(targetPosition);
        // A refused request stays kept back and is offered again next frame.
        if (!retried_) targetStacking = true;
        return;
    }
    if (!timed) return;

    Engine::Transform* self = GetTransform();
    const Engine::Vector3 position = self->Position();
    float step = 0;
    Engine::Vector3 motion;
    if (a->PathPending()) {
        // waiting for the plan
    } else if (retried_ && a->PathStatus() == Engine::NavMeshPathStatus::PathInvalid) {
        targetStacking = true;   // still nothing to walk: try again next frame
    } else {
        retried_ = false;
        step = walkSpeed * dt;
        const Engine::Vector3 last = LastCorner();
        Engine::Vector3 aim = last;
        // At walkSpeed 2 and a frame of 0.05 s, step is 0.1: a corner 0.04 away is passed over and
        // one 0.3 away becomes the aim. Without this, a corner already reached would hold the
        // character back.
        for (const Engine::Vector3& corner : a->Corners()) {
            aim = corner;
            if (DistanceXZ(position, corner) >= step) break;
        }
        Engine::Vector3 d = aim - position;
        d.y = 0;
        if (IsReached()) {
            // The small rest is closed in one move, while step is 0 so that the animation sees a
            // standstill. hasDestination_ stays true after arrival.
            motion = last - position;
            motion.y = 0;
            step = 0;
        } else {
            const float angle = Engine::Vector3::SignedAngle(self->Forward(), d, Engine::Vector3::Up());
            const float size = std::fabs(angle);
            const float sign = angle < 0 ? -1.0f : 1.0f;
            // At 120 degrees off and a frame of 0.02 s, each frame turns 20 degrees: 100, 80, 60,
            // 40. Walking starts once the angle is no more than 45.
            if (size > turnAngle) {
                self->SetRotation(Engine::Quaternion::AngleAxis(sign * std::min(size, turnAngularSpeed * dt),
                                                                Engine::Vector3::Up()) *
                                  self->Rotation());
                step = 0;
            } else {
                // Near the end, 22.5 degrees off the aim gives half a step, which narrows the
                // curve. This comes before the test below, so the shortened step is what is
                // compared with the distance.
                if (DistanceXZ(last, position) < speedDownDistance) step *= 1 - size / turnAngle;
                float turn = std::min(size, angularSpeed * dt);
                if (d.Magnitude() < step) {   // the aim is within this step: face it and stop there
                    step = d.Magnitude();
                    turn = size;
                }
                self->SetRotation(Engine::Quaternion::AngleAxis(sign * turn, Engine::Vector3::Up()) * self->Rotation());
                motion = self->Forward() * step;
                motion.y = 0;
            }
        }
    }
    if (Engine::CharacterController* controller = chrController.Get())
        controller->Move(motion);
    else if (motion.SqrMagnitude() > 0)
        self->SetPosition(position + motion);
    Animate(step, dt);
}

void NavController::Animate(float step, float dt) {
    Engine::Animator* animator = anim.Get();
    if (!animator) return;
    // dt must be above 0 here; Step calls this only for timed frames.
    const float v = step / dt;
    // With averageSpeed 0.5, a start from rest at speed 2 gives 1, then 1.5, then 1.75.
    lastSpeed = v * averageSpeed + lastSpeed * (1 - averageSpeed);
    animator->SetFloat("Speed", lastSpeed);
    // The test uses the unsmoothed speed, so playback returns to 1 in the very frame the character
    // stops, while the "Speed" float is still running down.
    animator->speed = v >= stopSpeed ? Speed2Anim * lastSpeed : 1;
}

}  // namespace Norrim::Nav
