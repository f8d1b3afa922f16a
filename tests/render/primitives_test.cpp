// The primitive meshes (closed, facing out, the size asked for) and skinned
// meshes drawn by the mesh pass.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

struct Primitive {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    std::size_t triangles;
    Vector3 extents;
    float volume;      // of the shape it stands for
    float volumeSlack; // the share a polyhedron of so few faces may miss
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

// Every triangle's front (Cross(b - a, c - a)) faces away from the centre,
// every edge is met once each way (the surface is closed and consistently
// wound), and the enclosed volume and the extents match the shape.
TEST_P(Primitives, AreClosedFaceOutAndHaveTheirSize) {
    const Primitive& p = GetParam();
    const Mesh& m = *p.mesh;
    ASSERT_EQ(m.triangles.size(), p.triangles * 3);
    std::map<std::pair<int, int>, int> edges;
    float volume = 0;
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
        const int i[3] = {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]};
        const Vector3 a = m.vertices[static_cast<std::size_t>(i[0])], b = m.vertices[static_cast<std::size_t>(i[1])],
                      c = m.vertices[static_cast<std::size_t>(i[2])];
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3), 0) << "triangle " << t / 3;
        volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6;
        for (int k = 0; k < 3; ++k) ++edges[{i[k], i[(k + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second << " has no twin";
    }
    EXPECT_NEAR(volume, p.volume, p.volume * p.volumeSlack);
    EXPECT_LE(volume, p.volume * 1.0001f) << "inscribed";
    Vector3 lo, hi;
    for (const Vector3& v : m.vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k], p.extents[k], 1e-5f);
    EXPECT_NEAR(lo.y, -p.extents.y, 1e-5f);
    EXPECT_NEAR(lo.z, -p.extents.z, 1e-5f);
}

constexpr float kPi = Mathf::PI;

INSTANTIATE_TEST_SUITE_P(
    Meshes, Primitives,
    ::testing::Values(
        Primitive{"CylinderDefault", Mesh::Cylinder(), 48, {0.5f, 1, 0.5f}, kPi * 0.25f * 2, 0.05f},
        Primitive{"CylinderWide", Mesh::Cylinder(2, 0.5f, 24), 96, {2, 0.25f, 2}, kPi * 4 * 0.5f, 0.02f},
        Primitive{"CylinderFewestSides", Mesh::Cylinder(1, 1, 1), 12, {1, 0.5f, std::sin(2 * kPi / 3)}, kPi, 0.6f},
        Primitive{"SphereDefault", Mesh::Sphere(), 2 * 12 * 5, {0.5f, 0.5f, 0.5f}, 4 / 3.0f * kPi * 0.125f, 0.2f},
        Primitive{"SphereFine", Mesh::Sphere(2, 32, 16), 2 * 32 * 15, {2, 2, 2}, 4 / 3.0f * kPi * 8, 0.03f},
        Primitive{"SphereFewest", Mesh::Sphere(1, 0, 0), 2 * 3 * 1, {1, 1, std::sin(2 * kPi / 3)}, 4 / 3.0f * kPi, 0.8f}),
    [](const ::testing::TestParamInfo<Primitive>& info) { return std::string(info.param.name); });

// A skinned mesh is drawn rigid where its own transform puts it, in its
// material's colour; a disabled one is not drawn.
TEST(MeshPass, DrawsSkinnedMeshesRigid) {
    Testing::Harness h;
    auto* camGo = GameObject::Create("Main Camera");
    camGo->GetTransform()->SetPosition({0, 0, -5});
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Black;
    auto* go = GameObject::Create("Figure");
    auto* skinned = go->AddComponent<SkinnedMeshRenderer>();
    skinned->sharedMesh = Mesh::Cube(1);
    const Color tint{0.2f, 0.8f, 0.4f, 1};
    skinned->GetMaterial()->SetColor(tint);

    auto offscreen = std::make_unique<OffscreenBackend>();
    OffscreenBackend* target = offscreen.get();
    Graphics::SetBackend(std::move(offscreen));
    h.Step();
    const Color lit = MeshPass::Shade(tint, Vector3::Back());
    Color32 centre = PixelAt(target->Image(), 320, 568);
    EXPECT_NEAR(centre.r, lit.r * 255, 2);
    EXPECT_NEAR(centre.g, lit.g * 255, 2);
    EXPECT_NEAR(centre.b, lit.b * 255, 2);

    go->GetTransform()->SetPosition({3, 0, 0});   // out of the middle of the view
    h.Step();
    EXPECT_EQ(PixelAt(target->Image(), 320, 568).g, 0);
    go->GetTransform()->SetPosition({});
    skinned->SetEnabled(false);
    h.Step();
    EXPECT_EQ(PixelAt(target->Image(), 320, 568).g, 0);
    Graphics::SetBackend(nullptr);
}

}  // namespace
