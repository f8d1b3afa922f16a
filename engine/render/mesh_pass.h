#pragma once
// The mesh pass: 3D meshes drawn as flat triangles, without a GPU API or a
// depth buffer. Enough for convex blocks that do not cross each other (the
// cube road, box-built figures).
//
// Per camera, every active and enabled MeshRenderer whose object has a
// MeshFilter with a mesh, and every SkinnedMeshRenderer with a mesh (rigid:
// placed by its own transform), whose layer is in the camera's culling mask:
//   - each triangle goes to camera space, where back faces are dropped (a
//     mirrored transform flips the winding back) and the rest is clipped at
//     the near plane and at a guard band around the view (so no projected
//     point lies far off the screen); triangles wholly beyond the far plane
//     are dropped;
//   - it is shaded flat by one fixed light (Shade below) in the colour of the
//     renderer's first material (white without one), alpha included;
//   - all triangles are sorted back to front by the mean camera-space depth
//     of their three corners (stable: ties keep renderer and triangle order)
//     and added as ONE mesh item, clipped to the camera's pixel rect.
// The frame draws each camera's mesh item before that camera's sprites.

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/draw_list.h"

namespace Engine {

class Camera;

class MeshPass {
public:
    // World-space direction towards the light: from above, a little from the
    // left and from the camera's side of a road that runs along +z.
    static Vector3 LightDirection();
    static constexpr float kAmbient = 0.45f;   // the share of light a face turned away still gets

    // A face's colour: rgb times (ambient + (1 - ambient) * max(0, n . light)),
    // alpha kept. The normal is normalised here.
    static Color Shade(Color material, Vector3 worldNormal);

    // Appends the camera's mesh item (nothing when no triangle is visible).
    static void Draw(DrawList& list, const Camera& camera);
};

}  // namespace Engine
