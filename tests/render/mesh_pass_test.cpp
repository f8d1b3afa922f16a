// The mesh pass: projection, culling, near-plane and guard-band clipping,
// depth order, and what it draws per camera; checked on the draw list and
// by pixels of the offscreen image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

using namespace Engine;

namespace {

constexpr float kScreenH = 1136;

Camera* MakeCamera(Vector3 position, Vector3 lookAt) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->LookAt(lookAt);
    return go->AddComponent<Camera>();
}

MeshRenderer* MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, Vector3 position, Color color) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->GetMaterial()->SetColor(color);
    return r;
}

// A world point as the mesh item holds it: screen pixels, y down.
Vector2 OnScreen(const Camera& cam, Vector3 world) {
    const Vector3 s = cam.WorldToScreenPoint(world);
    return {s.x, kScreenH - s.y};
}

bool Near(Vector2 a, Vector2 b, float eps = 0.05f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }

const DrawItem* MeshItem(const DrawList& list, int which = 0) {
    for (const DrawItem& item : list.Items())
        if (item.kind == DrawKind::Mesh && which-- == 0) return &item;
    return nullptr;
}

DrawList Drawn(const Camera& cam) {
    DrawList list(640, 1136);
    MeshPass::Draw(list, cam);
    return list;
}

// ---- Projection and culling -------------------------------------------------------

struct CubeView {
    const char* name;
    Vector3 eye;
    std::vector<Vector3> faces;   // outward normals of the faces seen
};

class OneCube : public ::testing::TestWithParam<CubeView> {};

// A unit cube at (0, 0, 5): the faces turned to the camera, no others, each
// corner where the camera projects it, each face shaded by its normal.
TEST_P(OneCube, ShowsTheFacesTurnedToTheCameraAtTheirProjectedCorners) {
    const CubeView& c = GetParam();
    Engine::Testing::Harness h;
    const Vector3 centre{0, 0, 5};
    Camera* cam = MakeCamera(c.eye, centre);
    const Color red{0.9f, 0.2f, 0.1f, 1};
    MakeMesh("Cube", Mesh::Cube(1), centre, red);

    const DrawList list = Drawn(*cam);
    const DrawItem* item = MeshItem(list);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->indices.size(), c.faces.size() * 6);

    std::set<std::size_t> facesShown;
    for (std::size_t t = 0; t < item->indices.size(); t += 3) {
        // The triangle's three corners lie on one expected face, at projected cube corners.
        std::size_t face = c.faces.size();
        for (std::size_t f = 0; f < c.faces.size() && face == c.faces.size(); ++f) {
            int onFace = 0;
            for (int k = 0; k < 3; ++k) {
                const Vector2 p = item->vertices[static_cast<std::size_t>(item->indices[t + k])].position;
                for (int corner = 0; corner < 8; ++corner) {
                    const Vector3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
                    if (Vector3::Dot(local, c.faces[f]) > 0 && Near(p, OnScreen(*cam, centre + local))) {
                        ++onFace;
                        break;
                    }
                }
            }
            if (onFace == 3) face = f;
        }
        ASSERT_LT(face, c.faces.size()) << "triangle " << t / 3 << " is on no expected face";
        facesShown.insert(face);
        EXPECT_EQ(item->vertices[static_cast<std::size_t>(item->indices[t])].color, MeshPass::Shade(red, c.faces[face]));
    }
    EXPECT_EQ(facesShown.size(), c.faces.size());
}

INSTANTIATE_TEST_SUITE_P(
    MeshPass, OneCube,
    ::testing::Values(CubeView{"Ahead", {0, 0, 0}, {Vector3::Back()}},
                      CubeView{"AboveFront", {0, 3, 0}, {Vector3::Back(), Vector3::Up()}},
                      CubeView{"AboveFrontRight", {3, 3, 0}, {Vector3::Back(), Vector3::Up(), Vector3::Right()}},
                      CubeView{"BehindBelowLeft", {-3, -3, 10}, {Vector3::Forward(), Vector3::Down(), Vector3::Left()}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Clipping -----------------------------------------------------------------------

struct ClipCase {
    const char* name;
    Vector3 a, b, c;                 // one triangle, front towards the camera above it
    std::vector<Vector3> expected;   // world points of every corner drawn (none: nothing drawn)
};

class Clip : public ::testing::TestWithParam<ClipCase> {};

// Camera at the origin looking along +z, 90 degrees, near plane at 1.
TEST_P(Clip, CutsAtTheNearPlaneAndTheGuardBand) {
    const ClipCase& c = GetParam();
    Engine::Testing::Harness h;
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam->fieldOfView = 90;
    cam->nearClipPlane = 1;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {c.a, c.b, c.c};
    mesh->triangles = {0, 1, 2};
    MakeMesh("Floor", mesh, {}, Color::White);

    const DrawList list = Drawn(*cam);
    const DrawItem* item = MeshItem(list);
    if (c.expected.empty()) {
        EXPECT_EQ(item, nullptr);
        return;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->indices.size(), (c.expected.size() - 2) * 3);
    std::set<std::size_t> seen;
    for (const DrawVertex& v : item->vertices) {
        std::size_t match = c.expected.size();
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            if (Near(v.position, OnScreen(*cam, c.expected[i]), 0.2f)) match = i;
        EXPECT_LT(match, c.expected.size()) << "unexpected corner at " << v.position.x << ", " << v.position.y;
        seen.insert(match);
    }
    EXPECT_EQ(seen.size(), c.expected.size());
}

// The floor at y = -1 seen from above; normals point up (clockwise from above).
INSTANTIATE_TEST_SUITE_P(
    MeshPass, Clip,
    ::testing::Values(
        ClipCase{"InFront", {0, -1, 2}, {-1, -1, 3}, {1, -1, 3}, {{0, -1, 2}, {-1, -1, 3}, {1, -1, 3}}},
        // Edges a-b and c-a cross z = 1 a fifth and four fifths of the way.
        ClipCase{"AcrossTheNearPlane", {0, -1, 0.5f}, {-1, -1, 3}, {1, -1, 3},
                 {{-0.2f, -1, 1}, {-1, -1, 3}, {1, -1, 3}, {0.2f, -1, 1}}},
        ClipCase{"BeforeTheNearPlane", {0, -1, 0.2f}, {-1, -1, 0.9f}, {1, -1, 0.9f}, {}},
        ClipCase{"BehindTheCamera", {0, -1, -2}, {-1, -1, -1}, {1, -1, -1}, {}},
        ClipCase{"BeyondTheFarPlane", {0, -1, 2000}, {-1, -1, 2001}, {1, -1, 2001}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A triangle reaching far past the side of the view is cut at the guard band:
// every drawn corner stays within four half-widths of the view's centre.
TEST(MeshPass, FarCornersAreCutAtTheGuardBand) {
    Engine::Testing::Harness h;
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, -1, 3}, {-1, -1, 3}, {5000, -1, 4}};
    mesh->triangles = {0, 1, 2};
    MakeMesh("Floor", mesh, {}, Color::White);
    const DrawList list = Drawn(*cam);
    const DrawItem* item = MeshItem(list);
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->indices.size(), 3u);   // the cut made a polygon
    float right = 0;
    for (const DrawVertex& v : item->vertices) {
        EXPECT_LE(std::fabs(v.position.x - 320), 4 * 320 + 0.5f);
        EXPECT_LE(std::fabs(v.position.y - 568), 4 * 568 + 0.5f);
        right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(right, 320 + 4 * 320, 0.5f);
    // The part inside the view is unchanged: the two near corners are drawn where they project.
    int found = 0;
    for (const DrawVertex& v : item->vertices)
        found += Near(v.position, OnScreen(*cam, {0, -1, 3}), 0.2f) || Near(v.position, OnScreen(*cam, {-1, -1, 3}), 0.2f);
    EXPECT_GE(found, 2);
}

// ---- Order and what is drawn ---------------------------------------------------------

// Two cubes, the nearer one made first: the farther one's triangles come first
// in the one mesh item, the nearer one covers it on screen, and the camera's
// sprite is drawn after its meshes.
TEST(MeshPass, SortsBackToFrontBeforeTheCamerasSprites) {
    Engine::Testing::Harness h;
    Camera* cam = MakeCamera({0, 2, -2}, {0, 0, 6});
    cam->backgroundColor = Color::Black;
    const Color blue{0.1f, 0.2f, 0.9f, 1}, red{0.9f, 0.1f, 0.1f, 1};
    MakeMesh("Near", Mesh::Cube(1), {0, 0, 4}, blue);
    MakeMesh("Far", Mesh::Cube(2), {0, 0, 7}, red);
    auto texture = std::make_shared<Texture>(Texture{1, 1, "white", {255, 255, 255, 255}});
    auto* sprite = GameObject::Create("Far sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = std::make_shared<Sprite>(Sprite{"white", texture, {0, 0, 1, 1}, {}, {0.5f, 0.5f}, 100});
    sprite->GetTransform()->SetPosition({2, 0, 50});

    auto offscreen = std::make_unique<OffscreenBackend>();
    OffscreenBackend* target = offscreen.get();
    Graphics::SetBackend(std::move(offscreen));
    h.Step();
    const Texture image = target->Image();
    Graphics::SetBackend(nullptr);
    ::Testing::TempDir dir;
    const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");   // keeps the picture for a look
    EXPECT_TRUE(SavePng(image, (keep ? std::filesystem::path(keep) : dir.Path()) / "two_cubes.png"));

    const auto& items = Graphics::LastFrame().Items();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(items[0].kind, DrawKind::Mesh);
    EXPECT_EQ(items[1].kind, DrawKind::Quad);
    const DrawItem& mesh = items[0];
    bool nearSeen = false;
    for (int i : mesh.indices) {
        const bool isNear = mesh.vertices[static_cast<std::size_t>(i)].color.b > 0.5f * mesh.vertices[static_cast<std::size_t>(i)].color.r;
        if (isNear) nearSeen = true;
        else EXPECT_FALSE(nearSeen) << "a far triangle after a near one";
    }
    EXPECT_TRUE(nearSeen);

    // The near cube's front face at its centre, and the far cube's above it.
    const Vector2 nearFront = OnScreen(*cam, {0, 0, 3.5f});
    const Vector2 farTop = OnScreen(*cam, {0, 1, 7});
    const Color32 atNear = PixelAt(image, static_cast<int>(nearFront.x), static_cast<int>(nearFront.y));
    const Color32 atFar = PixelAt(image, static_cast<int>(farTop.x), static_cast<int>(farTop.y));
    const Color nearShade = MeshPass::Shade(blue, Vector3::Back()), farShade = MeshPass::Shade(red, Vector3::Up());
    EXPECT_NEAR(atNear.b, nearShade.b * 255, 2);
    EXPECT_NEAR(atNear.r, nearShade.r * 255, 2);
    EXPECT_NEAR(atFar.r, farShade.r * 255, 2);
    EXPECT_NEAR(atFar.b, farShade.b * 255, 2);
}

// Per camera, in camera depth order: only active, enabled renderers with a
// mesh, on a layer in the camera's mask, with a visible material; a mirrored
// object keeps its front.
TEST(MeshPass, DrawsPerCameraWhatItsMaskAndTheRenderersAllow) {
    Engine::Testing::Harness h;
    MakeCamera({0, 0, -5}, {0, 0, 0});
    Camera* masked = MakeCamera({0, 0, -5}, {0, 0, 0});
    masked->depth = -1;   // draws first
    masked->cullingMask = ~(1 << 8);

    MakeMesh("Shown", Mesh::Quad(), {-2, 0, 0}, Color::White);
    MakeMesh("Layer 8", Mesh::Quad(), {0, 0, 0}, Color::White)->GetGameObject()->SetLayer(8);
    MakeMesh("Mirrored", Mesh::Quad(), {2, 0, 0}, Color::White)->GetTransform()->SetLocalScale({-1, 1, 1});
    MakeMesh("Disabled", Mesh::Quad(), {0, 2, 0}, Color::White)->SetEnabled(false);
    MakeMesh("Inactive", Mesh::Quad(), {0, -2, 0}, Color::White)->GetGameObject()->SetActive(false);
    MakeMesh("Clear", Mesh::Quad(), {0, 3, 0}, Color{1, 1, 1, 0});
    MakeMesh("Turned away", Mesh::Quad(), {0, -3, 0}, Color::White)->GetTransform()->SetEulerAngles({0, 180, 0});
    GameObject::Create("No filter")->AddComponent<MeshRenderer>();

    Graphics::SetBackend(std::make_unique<NullRenderBackend>());
    h.Step();
    const DrawList& frame = Graphics::LastFrame();
    const DrawItem* first = MeshItem(frame, 0);
    const DrawItem* second = MeshItem(frame, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MeshItem(frame, 2), nullptr);
    EXPECT_EQ(first->indices.size(), 2u * 2 * 3);    // Shown, Mirrored
    EXPECT_EQ(second->indices.size(), 3u * 2 * 3);   // and Layer 8
    Graphics::SetBackend(nullptr);
}

// A half-transparent quad blends over what lies behind it.
TEST(MeshPass, MaterialAlphaBlends) {
    Engine::Testing::Harness h;
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam->backgroundColor = Color::Black;
    MakeMesh("Glass", Mesh::Quad(), {}, Color{1, 1, 1, 0.5f});
    auto offscreen = std::make_unique<OffscreenBackend>();
    OffscreenBackend* target = offscreen.get();
    Graphics::SetBackend(std::move(offscreen));
    h.Step();
    const Color32 centre = PixelAt(target->Image(), 320, 568);
    Graphics::SetBackend(nullptr);
    const float lit = MeshPass::Shade(Color::White, Vector3::Back()).r;
    EXPECT_NEAR(centre.r, lit * 0.5f * 255, 2);
}

// ---- Bounds ---------------------------------------------------------------------------

TEST(Renderer, BoundsAreWorldBoxesAlsoWhenInactive) {
    Engine::Testing::Harness h;
    auto* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({1, 2, 3});
    parent->GetTransform()->SetEulerAngles({0, 45, 0});
    auto* cube = MakeMesh("Cube", Mesh::Cube(2), {}, Color::White);
    cube->GetTransform()->SetParent(parent->GetTransform(), false);
    cube->GetTransform()->SetLocalScale({1, 3, 1});
    parent->SetActive(false);
    const Bounds b = cube->Bounds();
    EXPECT_EQ(b.center, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.extents, (Vector3{std::sqrt(2.0f), 3, std::sqrt(2.0f)}));

    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto texture = std::make_shared<Texture>(Texture{100, 50, "t", std::vector<unsigned char>(100 * 50 * 4)});
    sprite->sprite = std::make_shared<Sprite>(Sprite{"s", texture, {0, 0, 100, 50}, {}, {0, 0}, 100});
    sprite->GetTransform()->SetPosition({1, 2, 3});
    EXPECT_EQ(sprite->Bounds(), (Bounds{{1.5f, 2.25f, 3}, {0.5f, 0.25f, 0}}));

    auto* empty = GameObject::Create("Empty");
    empty->GetTransform()->SetPosition({4, 5, 6});
    EXPECT_EQ(empty->AddComponent<MeshRenderer>()->Bounds(), (Bounds{{4, 5, 6}, {}}));
}

}  // namespace
