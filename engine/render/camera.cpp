/*
 * Keeps a process-wide list of the camera components that exist and converts points between world,
 * viewport (0 to 1 across the camera's rectangle) and screen pixels. Screen conversions go through
 * viewport space, so the pixel rectangle and the lens maths each stay in one place. The z of a
 * converted point is its distance along the camera's forward axis, in world units, and the way
 * back needs it. Matrices and sizes are computed afresh on each call from the transform, the
 * camera's settings and the current screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {
// Every camera component that exists, in creation order.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& r = Registry();
    // Erasing keeps the others in creation order, which decides the winner in Main() and ties in
    // AllCameras().
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::Main() {
    for (Camera* c : Registry())
        if (c->IsActiveAndEnabled() && c->GetGameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Lower depth comes first; the stable sort leaves cameras of equal depth in creation order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // A rect of {0.5, 0, 0.5, 1} on an 800 x 600 screen gives {400, 0, 400, 600}.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform* t = GetTransform();
    // Unit scale keeps the object's own scale out of the view, so view distances stay in world
    // units.
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    // The matrix functions give the identity for an empty range; say so here,
    // where the settings that made it are known.
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at aspect 1.6 gives hw 8.
        const float hw = orthographicSize * Aspect();
        if (hw == 0 || orthographicSize == 0 || nearClipPlane == farClipPlane)
            Log::Warning("Camera: empty orthographic range, using identity");
        return Matrix4x4::Ortho(-hw, hw, -orthographicSize, orthographicSize, nearClipPlane, farClipPlane);
    }
    if (std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) == 0 || nearClipPlane == farClipPlane)
        Log::Warning("Camera: empty perspective range, using identity");
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
    float halfW, halfH;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * Aspect();
    } else {
        if (v.z == 0) return {0, 0, 0};
        // Negative behind the camera, which mirrors x and y; callers must check the sign of the
        // returned z.
        const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * v.z;
        halfH = t;
        halfW = t * Aspect();
    }
    const float nx = halfW != 0 ? v.x / halfW : 0, ny = halfH != 0 ? v.y / halfH : 0;
    // Maps -1..1 to 0..1: with halfW 10, a view x of 5 gives nx 0.5 and viewport x 0.75.
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    float halfW, halfH;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * Aspect();
    } else {
        // With perspective, a z of 0 collapses every viewport point onto the camera's position.
        halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * viewport.z;
        halfW = halfH * Aspect();
    }
    return CameraToWorldMatrix().MultiplyPoint3x4({nx * halfW, ny * halfH, viewport.z});
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel; perspective ones fan out from the camera's position, yet
    // both start on the near plane.
    if (orthographic) return Ray(nearPoint, GetTransform()->Forward());
    return Ray(nearPoint, nearPoint - GetTransform()->Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace Engine
