/*
 * Works out world bounds for the renderers, manages the first material slot and builds the
 * primitive meshes. Bounds are made by placing each local point in the world and growing a box
 * around the results, so they follow the transform at the time of the call. The material slot is
 * either shared or the renderer's own, and ownsFirst_ records which. The mesh builders all wind
 * their triangles clockwise as seen from outside, which is what the mesh pass takes as the front.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {

// The world box around local points placed by m; a zero-sized box at m's
// origin when there are none.
template <class Points>
Engine::Bounds WorldBox(const Matrix4x4& m, const Points& points) {
    // The first point replaces this box instead of growing it; otherwise the object's origin would
    // always be included, even when the mesh lies away from it.
    Engine::Bounds box{m.GetPosition(), {}};
    bool first = true;
    for (const Vector3& p : points) {
        const Vector3 w = m.MultiplyPoint3x4(p);
        if (first) box = {w, {}};
        else box.Encapsulate(w);
        first = false;
    }
    return box;
}

// kNone is static so that a missing mesh can be passed by reference like a real vertex list, and
// gives the zero-sized box.
Engine::Bounds MeshBox(const Transform* t, const Mesh* mesh) {
    static const std::vector<Vector3> kNone;
    return WorldBox(t->LocalToWorldMatrix(), mesh ? mesh->vertices : kNone);
}

}  // namespace

// ---- Renderer -------------------------------------------------------------------

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.push_back(std::move(m));
    else materials_[0] = std::move(m);
    // The slot is shared again, so the next GetMaterial() makes a fresh copy and leaves m
    // untouched.
    ownsFirst_ = false;
}

// Copies the shared material on the first call and returns that same copy afterwards. An empty or
// null slot gets a default Material. The renderer keeps ownership, so the pointer may dangle once
// SetSharedMaterial replaces the slot.
Material* Renderer::GetMaterial() {
    if (!ownsFirst_) {
        auto copy = materials_.empty() || !materials_[0] ? std::make_shared<Material>() : std::make_shared<Material>(*materials_[0]);
        if (materials_.empty()) materials_.push_back(std::move(copy));
        else materials_[0] = std::move(copy);
        ownsFirst_ = true;
    }
    return materials_[0].get();
}

Engine::Bounds Renderer::Bounds() const { return {GetTransform()->Position(), {}}; }

Engine::Bounds SpriteRenderer::Bounds() const {
    if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return Renderer::Bounds();
    // A sprite without a positive scale falls back to 100 pixels per unit, which also avoids
    // dividing by zero.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    const float w = sprite->rect.width / ppu, h = sprite->rect.height / ppu;
    // The pivot is a fraction of the size: a 200 x 100 pixel sprite at 100 pixels per unit is 2 x
    // 1 units, and a pivot of (0.5, 0.5) puts its lower left corner at (-1, -0.5).
    const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    // All four corners are needed, since under rotation any of them can be the outermost.
    const Vector3 corners[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}};
    return WorldBox(GetTransform()->LocalToWorldMatrix(), corners);
}

Engine::Bounds MeshRenderer::Bounds() const {
    const auto* filter = GetGameObject()->GetComponent<MeshFilter>();
    return MeshBox(GetTransform(), filter ? filter->sharedMesh.get() : nullptr);
}

Engine::Bounds SkinnedMeshRenderer::Bounds() const { return MeshBox(GetTransform(), sharedMesh.get()); }

// ---- Primitive meshes -------------------------------------------------------------

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const Vector3 h = size * 0.5f;
    // Each face: its outward normal n and two edge directions with
    // Cross(u, v) == n, so the corners n-u-v, n+u-v, n+u+v, n-u+v run
    // clockwise seen from outside.
    struct Face {
        Vector3 n, u, v;
    };
    static const Face kFaces[6] = {
        {Vector3::Back(), Vector3::Up(), Vector3::Right()},    {Vector3::Forward(), Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()}, {Vector3::Down(), Vector3::Right(), Vector3::Forward()},
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()}, {Vector3::Left(), Vector3::Forward(), Vector3::Up()},
    };
    for (const Face& f : kFaces) {
        // Faces share no vertices, so a box has 24 vertices and 36 indices; base is where this
        // face's four begin.
        const int base = static_cast<int>(mesh->vertices.size());
        static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // n, u and v combine to a corner with coordinates of 1 or -1, which h then scales: for
        // size (2, 4, 6) the corner (1, -1, 1) becomes (1, -2, 3).
        for (const auto& c : kCorners) mesh->vertices.push_back(Vector3::Scale(f.n + f.u * c[0] + f.v * c[1], h));
        for (int i : {0, 1, 2, 0, 2, 3}) mesh->triangles.push_back(base + i);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cube(float size) {
    auto mesh = Box({size, size, size});
    // Replaces the name that Box has set.
    mesh->name = "Cube";
    return mesh;
}

// Quads a-b-c-d run clockwise seen from outside.
static void AddQuad(Mesh& mesh, int a, int b, int c, int d) {
    // Splits the quad along a-c; both halves keep its winding.
    for (int i : {a, b, c, a, c, d}) mesh.triangles.push_back(i);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int sides) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cylinder";
    // Fewer than three sides would enclose no volume.
    sides = std::max(sides, 3);
    const float h = height * 0.5f;
    // Ring k: vertex 2k at the bottom, 2k + 1 at the top; then the two centres.
    for (int k = 0; k < sides; ++k) {
        const float a = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
        const float x = std::cos(a) * radius, z = std::sin(a) * radius;
        mesh->vertices.push_back({x, -h, z});
        mesh->vertices.push_back({x, h, z});
    }
    // With 8 sides the rings fill vertices 0 to 15, so the bottom centre is 16 and the top centre
    // 17.
    const int bottom = static_cast<int>(mesh->vertices.size()), top = bottom + 1;
    mesh->vertices.push_back({0, -h, 0});
    mesh->vertices.push_back({0, h, 0});
    for (int k = 0; k < sides; ++k) {
        // Wraps round, so the last side joins up with the first and no vertices are doubled at the
        // seam.
        const int n = (k + 1) % sides;
        // The angle grows from +x towards +z, which seen from outside (and
        // from above) runs anticlockwise in this left-handed frame.
        AddQuad(*mesh, 2 * k, 2 * k + 1, 2 * n + 1, 2 * n);
        // The two caps list the rim in opposite directions, because one is seen from above and the
        // other from below.
        for (int i : {top, 2 * n + 1, 2 * k + 1}) mesh->triangles.push_back(i);
        for (int i : {bottom, 2 * k, 2 * n}) mesh->triangles.push_back(i);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int sides, int bands) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    sides = std::max(sides, 3);
    // Two bands are the least that leave a ring between the poles, which both caps need.
    bands = std::max(bands, 2);
    // Poles 0 (top) and 1 (bottom), then bands - 1 rings from the top down.
    mesh->vertices.push_back({0, radius, 0});
    mesh->vertices.push_back({0, -radius, 0});
    for (int r = 1; r < bands; ++r) {
        // The angle down from the top pole: with 4 bands, ring 1 lies at 45 degrees and ring 2 on
        // the equator.
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(bands);
        for (int k = 0; k < sides; ++k) {
            const float a = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
            mesh->vertices.push_back({std::cos(a) * std::sin(polar) * radius, std::cos(polar) * radius,
                                      std::sin(a) * std::sin(polar) * radius});
        }
    }
    // Index of a ring vertex, with rings counted from 1 and k wrapping. With 8 sides at(1, 0) is
    // 2, at(2, 0) is 10 and at(1, 8) is 2 again.
    const auto at = [&](int ring, int k) { return 2 + (ring - 1) * sides + k % sides; };
    for (int k = 0; k < sides; ++k) {
        for (int i : {0, at(1, k + 1), at(1, k)}) mesh->triangles.push_back(i);
        // Joins each ring to the one below. With two bands there is a single ring and this loop
        // does not run.
        for (int r = 1; r + 1 < bands; ++r) AddQuad(*mesh, at(r, k), at(r, k + 1), at(r + 1, k + 1), at(r + 1, k));
        for (int i : {1, at(bands - 1, k), at(bands - 1, k + 1)}) mesh->triangles.push_back(i);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    // A unit square in the xy plane, wound to face -z: a camera looking along +z sees its front.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace Engine
