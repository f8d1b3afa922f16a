/*
 * Turns the camera toward its target and runs the zoom as a small state machine. ZoomIn and
 * ZoomOut just record a direction and a callback; OnUpdate changes the field of view frame by
 * frame, and Finish ends the zoom.
 */
#include "Client/Game/Sorvey/Controllers/ZoomCameraPlugin.h"

namespace Client::Game::Sorvey::Controllers {

namespace {
constexpr float kZoomSeconds = 0.3f;
}

void ZoomCameraPlugin::OnInitialize(Engine::Camera* cam) {
    CameraPlugin::OnInitialize(cam);
    beforeLookAtPosition = lookAtPosition;
    step = Step::Idle;
}

void ZoomCameraPlugin::OnUpdate() {
    Engine::Camera* cam = camera.Get();
    if (!cam) return;
    Engine::Transform* t = cam->GetTransform();
    if (const Engine::Transform* target = targetObjectTransform.Get()) {
        const Engine::Vector3 toTarget = target->Position() - t->Position();
        // A zero vector gives no direction to look in.
        if (toTarget.SqrMagnitude() > 0)
            t->SetRotation(Engine::Quaternion::Slerp(t->Rotation(), Engine::Quaternion::LookRotation(toTarget), 0.1f));
    }
    const float dt = Engine::Time::DeltaTime();
    // Negative with the default values: 25 - 45 = -20. At dt 0.03 ZoomIn adds -20 x 0.03 / 0.3 =
    // -2 degrees, and ZoomOut's negative divisor turns that into +2.
    const float range = zoomTargetFOV - normalTargetFOV;
    if (step == Step::ZoomIn) {
        cam->fieldOfView += range * dt / kZoomSeconds;
        if (cam->fieldOfView <= zoomTargetFOV) Finish(zoomTargetFOV);
    } else if (step == Step::ZoomOut) {
        cam->fieldOfView += range * dt / -kZoomSeconds;
        if (cam->fieldOfView >= normalTargetFOV) Finish(normalTargetFOV);
    }
}

void ZoomCameraPlugin::Finish(float fieldOfView) {
    camera->fieldOfView = fieldOfView;
    step = Step::Idle;
    // Idle first: the callback may start the next zoom (or change the plugin).
    if (onCompleted) {
        // Called through a copy, since the callback may assign onCompleted by starting a zoom.
        const std::function<void()> done = onCompleted;
        done();
    }
}

void ZoomCameraPlugin::ZoomIn(std::function<void()> callback) {
    step = Step::ZoomIn;
    onCompleted = std::move(callback);
}

void ZoomCameraPlugin::ZoomOut(std::function<void()> callback) {
    step = Step::ZoomOut;
    onCompleted = std::move(callback);
}

}  // namespace Client::Game::Sorvey::Controllers
