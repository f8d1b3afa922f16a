#pragma once
// Cameras: orthographic or perspective views of the scene, and the mappings
// between world, viewport and screen.
//
// A camera looks along its transform's +z with +y up (left-handed; the
// transform's scale is ignored). Screen points are pixels of the game view
// with the origin at the bottom left (as input positions); z of a screen or
// viewport point is the distance in front of the camera along its forward
// axis. Viewport points are 0..1 over the camera's rect.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera, "Engine.Camera")

public:
    Camera();
    ~Camera() override;

    // ---- Settings ---------------------------------------------------------
    bool orthographic = false;
    float orthographicSize = 5;        // half the view's height in world units
    float fieldOfView = 60;            // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};             // normalised part of the screen
    float depth = 0;                   // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    int cullingMask = -1;              // layers drawn (bit = layer number)
    // Drawn among the canvases instead of under them: after every canvas
    // whose sorting order is at most canvasSortingOrder, before those above
    // it, so a viewer's models can show above its panel and below its buttons.
    // Such cameras draw in increasing canvasSortingOrder, then depth.
    bool drawInCanvasOrder = false;
    int canvasSortingOrder = 0;

    // The first active and enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Every active and enabled camera, in increasing depth (then creation order).
    static std::vector<Camera*> AllCameras();

    // ---- Size -------------------------------------------------------------
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;               // width / height of the pixel rect

    // ---- Matrices ---------------------------------------------------------
    Matrix4x4 WorldToCameraMatrix() const;   // world -> camera space (+z forward)
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;      // camera space -> clip space

    // ---- Mappings ---------------------------------------------------------
    // A point behind a perspective camera maps through the mirrored side
    // (its z is negative); at z 0 a perspective mapping gives x and y of 0.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // Rays from the near plane: through the point for a perspective camera,
    // along the forward axis for an orthographic one.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace Engine
