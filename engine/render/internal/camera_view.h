#pragma once
// One camera's view as the draw passes use it: the clip planes in camera
// space and the map from camera space to screen pixels (y down).

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {
class Camera;
}

namespace Engine::Detail {

// Inside where Dot(n, p) + d >= 0 (camera space).
struct Plane {
    Vector3 n;
    float d;
    float Distance(Vector3 p) const { return Vector3::Dot(n, p) + d; }
};

struct View {
    bool orthographic = false;
    float sx = 1, sy = 1;      // camera x, y per unit of normalised device x, y (perspective: at z 1)
    Rect pixels;               // y down
    float nearZ = 0, farZ = 0;
    Plane planes[5];           // near, then the guard band around the view
    Vector3 light;             // towards the light, camera space

    Vector2 Project(Vector3 p) const {
        const float w = orthographic ? 1.0f : p.z;
        const float nx = p.x / (sx * w), ny = p.y / (sy * w);
        return {pixels.x + (nx + 1) * 0.5f * pixels.width, pixels.y + (1 - ny) * 0.5f * pixels.height};
    }
    // Screen pixels per world unit at camera depth z, across and up.
    Vector2 PixelsPerUnit(float z) const {
        const float w = orthographic ? 1.0f : z;
        return {0.5f * pixels.width / (sx * w), 0.5f * pixels.height / (sy * w)};
    }
};

// False when the camera shows nothing (empty rect, degenerate projection).
bool MakeView(const Camera& camera, float screenHeight, View& view);

}  // namespace Engine::Detail
