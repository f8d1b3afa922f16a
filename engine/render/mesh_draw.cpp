// The mesh pass (mesh_pass.h): mesh renderers through one camera into one
// sorted mesh item of flat-shaded triangles.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/internal/camera_view.h"
#include "engine/render/internal/collect.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/renderer.h"

namespace Engine {

namespace {

using Detail::Plane;
using Detail::View;

// How far beyond the view, in half-views, triangles are kept before they are
// cut: far enough that no edge inside the view moves, near enough that
// projected points stay small numbers for the rasteriser.
constexpr float kGuardBand = 4;
// Each plane adds at most one corner to a convex polygon, so five planes turn 3 corners into 8 at
// most.
constexpr int kMaxPolygon = 3 + 5;   // a triangle cut by five planes

// Sutherland-Hodgman against one plane; out holds up to count + 1 points.
int ClipPolygon(const Vector3* in, int count, const Plane& plane, Vector3* out) {
    // Walks the edges a-b in order, the last one wrapping to the first corner, so the output keeps
    // the input's winding. A corner on the plane counts as inside.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 a = in[i], b = in[(i + 1) % count];
        const float da = plane.Distance(a), db = plane.Distance(b);
        if (da >= 0) out[n++] = a;
        // The signs differ here, so da - db is never zero. With da = 3 and db = -1 the cut lies 3
        // / 4 of the way from a to b.
        if ((da >= 0) != (db >= 0)) out[n++] = a + (b - a) * (da / (da - db));
    }
    return n;
}

// Both vectors must be unit length and in the same space. A dot product of 0.5 gives 0.45 + 0.55 *
// 0.5 = 0.725; faces turned away stop at the ambient share.
float Lit(Vector3 unitNormal, Vector3 light) {
    return MeshPass::kAmbient + (1 - MeshPass::kAmbient) * std::max(0.0f, Vector3::Dot(unitNormal, light));
}

// A piece ready to draw, with p in screen pixels. All pieces cut from one mesh triangle carry the
// same depth, so the stable sort keeps them together.
struct Triangle {
    float depth;
    Color color;
    Vector2 p[3];
};

// The renderer's front triangles, clipped, projected and shaded, appended to out.
void AddRenderer(const View& view, const Matrix4x4& worldToCamera, const Renderer& renderer, const Mesh& mesh,
                 std::vector<Vector3>& camera, std::vector<Triangle>& out) {
    // Reads the shared material, not GetMaterial(), so drawing never gives a renderer its own
    // copy.
    const std::shared_ptr<Material> material = renderer.SharedMaterial();
    const Color base = material ? material->Color() : Color::White;
    if (base.a <= 0) return;
    const Matrix4x4 world = renderer.GetTransform()->LocalToWorldMatrix();
    const Matrix4x4 m = worldToCamera * world;
    // A mirrored object turns its triangles inside out; swap two corners back.
    const bool mirrored = world.Determinant() < 0;
    // camera is a scratch buffer reused from one renderer to the next. It is resized to this
    // mesh's vertex count, which the index check below relies on.
    camera.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) camera[i] = m.MultiplyPoint3x4(mesh.vertices[i]);

    const std::vector<int>& idx = mesh.triangles;
    // One or two indices left over at the end do not make a triangle and are ignored.
    for (std::size_t k = 0; k + 3 <= idx.size(); k += 3) {
        int i0 = idx[k], i1 = idx[k + 1], i2 = idx[k + 2];
        if (mirrored) std::swap(i1, i2);
        const auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < camera.size(); };
        if (!valid(i0) || !valid(i1) || !valid(i2)) continue;
        const Vector3 a = camera[static_cast<std::size_t>(i0)], b = camera[static_cast<std::size_t>(i1)],
                      c = camera[static_cast<std::size_t>(i2)];
        // One NaN or infinity among the nine coordinates makes the sum non-finite, so a single
        // test drops the triangle before it can upset the sort or the projection.
        if (!std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z + c.x + c.y + c.z)) continue;
        // No far plane is among the clip planes, so a triangle that only partly passes farZ is
        // drawn whole.
        if (a.z > view.farZ && b.z > view.farZ && c.z > view.farZ) continue;
        const Vector3 normal = Vector3::Cross(b - a, c - a);
        // An orthographic camera looks along +z everywhere; in perspective the line of sight to
        // the face runs from the origin to a. Edge-on and zero-area triangles give 0 and are
        // dropped as well.
        const bool front = view.orthographic ? normal.z < 0 : Vector3::Dot(normal, a) < 0;
        if (!front) continue;

        Vector3 polygon[kMaxPolygon + 1] = {a, b, c};
        int count = 3;
        for (const Plane& plane : view.planes) {
            // Most useful for triangles well inside the view: a plane that cuts nothing costs no
            // copying.
            if (std::all_of(polygon, polygon + count, [&](Vector3 p) { return plane.Distance(p) >= 0; })) continue;
            Vector3 cut[kMaxPolygon + 1];
            count = ClipPolygon(polygon, count, plane, cut);
            std::copy(cut, cut + count, polygon);
            if (count < 3) break;
        }
        // Cut away entirely. What survives in perspective has z at nearZ or beyond, so Project
        // does not divide by zero.
        if (count < 3) continue;

        Color shaded = base;
        const float lit = Lit(normal.Normalized(), view.light);
        shaded.r *= lit;
        shaded.g *= lit;
        shaded.b *= lit;
        // Uses the corners before clipping: depths 2, 3 and 7 sort at 4 however much of the
        // triangle was cut off.
        const float depth = (a.z + b.z + c.z) / 3;
        // Splits the convex polygon into a fan around its first corner: five corners give 0-1-2,
        // 0-2-3 and 0-3-4.
        const Vector2 first = view.Project(polygon[0]);
        Vector2 previous = view.Project(polygon[1]);
        for (int i = 2; i < count; ++i) {
            const Vector2 next = view.Project(polygon[i]);
            out.push_back({depth, shaded, {first, previous, next}});
            previous = next;
        }
    }
}

}  // namespace

Vector3 MeshPass::LightDirection() { return Vector3{-0.4f, 1.0f, -0.6f}.Normalized(); }

// Works in world space, while AddRenderer passes Lit a normal and a light that are both in camera
// space.
Color MeshPass::Shade(Color material, Vector3 worldNormal) {
    const float lit = Lit(worldNormal.Normalized(), LightDirection());
    return {material.r * lit, material.g * lit, material.b * lit, material.a};
}

// Gathers the meshes afresh on each call; a caller with several cameras can gather once and call
// DrawMeshes for each.
void MeshPass::Draw(DrawList& list, const Camera& camera) { Detail::DrawMeshes(list, camera, Detail::DrawnMeshes()); }

namespace Detail {

bool MakeView(const Camera& camera, float screenHeight, View& view) {
    const Rect r = camera.PixelRect();
    // Written as a negated test so that a NaN size fails too. When false is returned, view may be
    // partly filled and must not be used.
    if (!(r.width > 0 && r.height > 0)) return false;
    // The camera's rect has y up, so its top edge becomes the y-down origin: on a 720 pixel screen
    // a yMax of 700 gives y = 20.
    view.pixels = {r.x, screenHeight - r.yMax(), r.width, r.height};
    view.orthographic = camera.orthographic;
    view.nearZ = camera.nearClipPlane;
    view.farZ = camera.farClipPlane;
    const float aspect = r.width / r.height;
    if (camera.orthographic) {
        view.sy = camera.orthographicSize;
        if (!(view.sy > 0) || !std::isfinite(view.sy)) return false;
    } else {
        // Half the view's height at depth 1: a 90 degree field of view gives tan(45 degrees) = 1.
        view.sy = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
        if (!(view.sy > 0) || !std::isfinite(view.sy) || !(view.nearZ > 0)) return false;
    }
    view.sx = view.sy * aspect;
    view.planes[0] = {{0, 0, 1}, -view.nearZ};
    // Guard band: |x| <= g * sx * w and |y| <= g * sy * w, w = z or 1.
    const float gx = kGuardBand * view.sx, gy = kGuardBand * view.sy;
    if (camera.orthographic) {
        view.planes[1] = {{-1, 0, 0}, gx};
        view.planes[2] = {{1, 0, 0}, gx};
        view.planes[3] = {{0, -1, 0}, gy};
        view.planes[4] = {{0, 1, 0}, gy};
    } else {
        // Here Distance is gx * z - x, so the limit widens with depth. With sy = 1 the view ends
        // at y = 10 at depth 10, and the guard band at 40.
        view.planes[1] = {{-1, 0, gx}, 0};
        view.planes[2] = {{1, 0, gx}, 0};
        view.planes[3] = {{0, -1, gy}, 0};
        view.planes[4] = {{0, 1, gy}, 0};
    }
    view.light = camera.WorldToCameraMatrix().MultiplyVector(MeshPass::LightDirection()).Normalized();
    return true;
}

// The result borrows raw pointers, so it must not outlive the renderers or their meshes.
std::vector<DrawnMesh> DrawnMeshes() {
    std::vector<DrawnMesh> out;
    for (Component* c : World::Get().AllComponents()) {
        const Mesh* mesh = nullptr;
        const Renderer* r = nullptr;
        if (const auto* plain = dynamic_cast<const MeshRenderer*>(c)) {
            const auto* filter = plain->GetGameObject()->GetComponent<MeshFilter>();
            mesh = filter ? filter->sharedMesh.get() : nullptr;
            r = plain;
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(c)) {
            mesh = skinned->sharedMesh.get();
            r = skinned;
        }
        if (r && mesh && !mesh->triangles.empty() && r->IsActiveAndEnabled()) out.push_back({r, mesh});
    }
    return out;
}

void DrawMeshes(DrawList& list, const Camera& camera, const std::vector<DrawnMesh>& meshes) {
    if (meshes.empty()) return;
    View view;
    if (!MakeView(camera, static_cast<float>(list.Height()), view)) return;
    const Matrix4x4 worldToCamera = camera.WorldToCameraMatrix();
    std::vector<Vector3> scratch;
    std::vector<Triangle> triangles;
    for (const DrawnMesh& m : meshes) {
        // The & 31 keeps the shift within the mask's bits; layer 3 tests bit value 8.
        if ((camera.cullingMask & (1 << (m.renderer->GetGameObject()->Layer() & 31))) == 0) continue;
        AddRenderer(view, worldToCamera, *m.renderer, *m.mesh, scratch, triangles);
    }
    if (triangles.empty()) return;
    // Without a depth buffer the order of drawing decides what covers what, so the farthest
    // triangles go first.
    std::stable_sort(triangles.begin(), triangles.end(), [](const Triangle& x, const Triangle& y) { return x.depth > y.depth; });

    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(triangles.size() * 3);
    indices.reserve(triangles.size() * 3);
    for (const Triangle& t : triangles) {
        // Corners are not shared between triangles, because each triangle has its own flat colour.
        for (const Vector2& p : t.p) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back({p, {}, t.color});
        }
    }
    // The guard band lets triangles reach past the view; this clip trims them to the camera's
    // pixels.
    list.PushClip(view.pixels);
    list.AddMesh(std::move(vertices), std::move(indices), nullptr, Color::White);
    list.PopClip();
}

}  // namespace Detail

}  // namespace Engine
