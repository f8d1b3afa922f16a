// The see-through cover: a wall entering and leaving the line between the
// camera and the player, hiding instead of fading, the subject's own
// collider, unknown layer names, and the picture of the player seen
// through the wall.
#include <gtest/gtest.h>

#include <set>

#include "Client/Game/SCCameraCoverTransparent.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_pass.h"
#include "engine/testing/harness.h"
#include "tests/support/offscreen_shot.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Vector3;

constexpr int kCoverLayer = 8;

class Cover : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Engine::LayerMask::SetLayerName(kCoverLayer, "Cover"));
        auto* camGo = Engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->GetTransform()->SetPosition({0, 1, -10});
        camera = camGo->AddComponent<Engine::Camera>();
        camera->backgroundColor = Color::Black;
        cover = camGo->AddComponent<SCCameraCoverTransparent>();
        cover->coverLayerNameList_ = {"Cover", "NoSuchLayer"};
        cover->targetAlpha = 0.4f;
        player = Box("Player", {0, 1, 6}, {0.9f, 0.2f, 0.2f, 1});
        player->GetGameObject()->SetLayer(kCoverLayer);   // its own collider on a cover layer never counts
        cover->SetSubject(player->GetTransform());
        wall = Box("Wall", {6, 1, 0}, {0.2f, 0.4f, 0.9f, 1});
        wall->GetGameObject()->SetLayer(kCoverLayer);
        wall->GetTransform()->SetLocalScale({4, 4, 0.5f});
    }
    Engine::MeshRenderer* Box(const char* name, Vector3 at, Color color) {
        auto* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Cube(1);
        auto* r = go->AddComponent<Engine::MeshRenderer>();
        r->GetMaterial()->SetColor(color);
        go->AddComponent<Engine::BoxCollider>();
        return r;
    }
    static void ExpectTransparent(const Material& m, float alpha) {
        EXPECT_EQ(m.GetFloat("_Mode"), 2);
        EXPECT_FLOAT_EQ(m.Color().a, alpha);
        EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
        EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
        EXPECT_EQ(m.GetInt("_DstBlend"), 10);
        EXPECT_EQ(m.GetInt("_ZWrite"), 0);
        EXPECT_EQ(m.Keywords(), (std::set<std::string>{"_ALPHABLEND_ON"}));
        EXPECT_EQ(m.RawRenderQueue(), 3000);
    }
    static void ExpectOpaque(const Material& m) {
        EXPECT_EQ(m.GetFloat("_Mode"), 0);
        EXPECT_FLOAT_EQ(m.Color().a, 1);
        EXPECT_EQ(m.GetTag("RenderType"), "");
        EXPECT_EQ(m.GetInt("_SrcBlend"), 1);
        EXPECT_EQ(m.GetInt("_DstBlend"), 0);
        EXPECT_EQ(m.GetInt("_ZWrite"), 1);
        EXPECT_TRUE(m.Keywords().empty());
        EXPECT_EQ(m.RawRenderQueue(), -1);
    }

    Engine::Testing::Harness h;
    Engine::Camera* camera = nullptr;
    SCCameraCoverTransparent* cover = nullptr;
    Engine::MeshRenderer* player = nullptr;
    Engine::MeshRenderer* wall = nullptr;
};

TEST_F(Cover, AWallInTheLineFadesAndComesBackOnTheFirstClearFrame) {
    Engine::LogCapture log;
    h.Step();
    EXPECT_EQ(cover->layerMask_, 1 << kCoverLayer);
    EXPECT_TRUE(log.Contains("no layer named NoSuchLayer"));
    EXPECT_TRUE(cover->rendererHitsList_.empty());   // the player's own collider is on the line
    EXPECT_EQ(player->GetMaterial()->RawRenderQueue(), -1);

    wall->GetTransform()->SetPosition({0, 1, 0});
    h.Step();
    ASSERT_EQ(cover->rendererHitsList_.size(), 1u);
    EXPECT_EQ(cover->rendererHitsList_[0].Get(), wall);
    ExpectTransparent(*wall->GetMaterial(), 0.4f);
    h.Step();
    ExpectTransparent(*wall->GetMaterial(), 0.4f);

    wall->GetTransform()->SetPosition({6, 1, 0});
    h.Step();
    EXPECT_TRUE(cover->rendererHitsList_.empty());
    ExpectOpaque(*wall->GetMaterial());
    EXPECT_EQ(wall->GetMaterial()->Color().b, 0.9f);   // the colour itself is kept

    // targetAlpha 0 hides the wall instead, and shows it again.
    cover->SetAlpha(0);
    wall->GetTransform()->SetPosition({0, 1, 0});
    h.Step();
    EXPECT_FALSE(wall->Enabled());
    EXPECT_EQ(wall->GetMaterial()->GetFloat("_Mode"), 0);
    wall->GetTransform()->SetPosition({6, 1, 0});
    h.Step();
    EXPECT_TRUE(wall->Enabled());

    // What was done is undone even when the alpha changed in between.
    cover->SetAlpha(0.4f);
    wall->GetTransform()->SetPosition({0, 1, 0});
    h.Step();
    cover->SetAlpha(0);
    h.Step();
    EXPECT_FALSE(wall->Enabled());
    wall->GetTransform()->SetPosition({6, 1, 0});
    h.Step();
    EXPECT_TRUE(wall->Enabled());
    ExpectOpaque(*wall->GetMaterial());

    // A covering renderer destroyed in between is skipped.
    cover->SetAlpha(0.4f);
    wall->GetTransform()->SetPosition({0, 1, 0});
    h.Step();
    Engine::Destroy(wall->GetGameObject());
    h.Step(2);
    EXPECT_TRUE(cover->rendererHitsList_.empty());
}

TEST_F(Cover, ThePictureShowsThePlayerThroughTheWall) {
    wall->GetTransform()->SetPosition({0, 1, 0});
    ::Testing::Offscreen shot;
    h.Step(2);   // the first frame fades the wall after it was drawn; the second shows it faded
    shot.Keep("cover.png");

    // The player's front face, through the wall's front face at 0.4.
    const Vector3 p = camera->WorldToScreenPoint({0, 1, 5.5f});
    const Engine::Color32 got = ::Testing::ScreenPixel(shot.Image(), {p.x, p.y});
    const Color back = Engine::MeshPass::Shade({0.9f, 0.2f, 0.2f, 1}, Vector3::Back());
    const Color front = Engine::MeshPass::Shade({0.2f, 0.4f, 0.9f, 1}, Vector3::Back());
    const Color want = Color::Lerp(back, front, 0.4f);
    EXPECT_NEAR(got.r, want.r * 255, 4);
    EXPECT_NEAR(got.g, want.g * 255, 4);
    EXPECT_NEAR(got.b, want.b * 255, 4);
}

}  // namespace
