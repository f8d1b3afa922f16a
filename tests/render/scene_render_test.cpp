/*
 * Checks camera projection, sprite drawing, material state, a renderer's own material and particle
 * lifetimes on small scenes built in code. Apart from the material test, which needs no scene,
 * each test constructs a Testing::Harness first, adds objects through GameObject::Create, and then
 * reads results directly or after advancing frames with h.Step. The sprite test also installs an
 * offscreen backend in the shared Graphics state and takes it out again before its checks.
 * Expected pixels and frame counts follow from the 640 x 1136 screen and the 1/60 s frame.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

// Camera::Main finds its camera by tag, so the tag set here is what makes the result the main
// camera; a camera added without it is passed over.
Camera* MakeCamera(bool orthographic, Vector3 position) {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = orthographic;
    return cam;
}

TEST(Camera, OrthographicMapsWorldToScreenAndBack) {
    Testing::Harness h;   // 640 x 1136
    Camera* cam = MakeCamera(true, {0, 0, -10});
    // The orthographic size is half the visible height, so 1136 / (2 * 5.68) gives the 100 pixels
    // per unit.
    cam->orthographicSize = 5.68f;   // 100 pixels per unit
    EXPECT_EQ(Camera::Main(), cam);
    // Screen points count from the bottom left: x is 320 + 1 * 100 = 420 and y is 568 + 2 * 100 =
    // 768. z keeps the distance in front of the camera, 0 - (-10) = 10, which ScreenToWorldPoint
    // needs to find the same point again.
    const Vector3 s = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(s.x, 420, 1e-3);
    EXPECT_NEAR(s.y, 768, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    EXPECT_EQ(cam->ScreenToWorldPoint(s), (Vector3{1, 2, 0}));
    // The ray through the screen's centre starts on the near plane, not at the camera's position.
    const Ray r = cam->ScreenPointToRay({320, 568, 0});
    EXPECT_EQ(r.direction, Vector3::Forward());
    EXPECT_EQ(r.origin, (Vector3{0, 0, -10 + cam->nearClipPlane}));
}

TEST(Camera, PerspectiveProjectsThroughTheFieldOfView) {
    Testing::Harness h;
    Camera* cam = MakeCamera(false, {0, 0, 0});
    cam->fieldOfView = 90;   // at distance d the half-height is d
    // At depth 4 the half-height is 4, so y = 4 lies on the top edge (viewport 1), while x = 0
    // falls in the middle (0.5).
    const Vector3 top = cam->WorldToViewportPoint({0, 4, 4});
    EXPECT_NEAR(top.y, 1, 1e-5);
    EXPECT_NEAR(top.x, 0.5f, 1e-5);
    const Vector3 world{1.5f, -2, 7};
    const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-4);
    EXPECT_NEAR(back.y, world.y, 1e-4);
    EXPECT_NEAR(back.z, world.z, 1e-4);
    // A ray through a screen point passes through the world point seen there.
    const Ray r = cam->ScreenPointToRay(cam->WorldToScreenPoint(world));
    // Going along the ray by the distance to the point reaches that point only if the direction
    // has unit length and aims at it, so this checks both.
    const Vector3 along = r.GetPoint(Vector3::Distance(r.origin, world));
    EXPECT_NEAR(along.x, world.x, 1e-3);
    EXPECT_NEAR(along.y, world.y, 1e-3);
    // Turning the camera turns the view.
    cam->GetTransform()->SetEulerAngles({0, 90, 0});   // now looking along +x
    EXPECT_NEAR(cam->WorldToViewportPoint({5, 0, 0}).x, 0.5f, 1e-5);
    EXPECT_NEAR(cam->WorldToViewportPoint({5, 0, 0}).z, 5, 1e-5);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain) {
    Testing::Harness h;
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    // An enabled camera without the tag does not count as main.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* main = MakeCamera(true, {});
    // The lower depth puts this camera first in AllCameras although the other one was created
    // earlier.
    main->depth = -1;
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::AllCameras().front(), main);
    // Disabling takes the camera out of both lookups, which leaves the untagged one in the list
    // and no main camera.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
    EXPECT_EQ(Camera::AllCameras().front(), other);
}

TEST(SpriteRenderer, DrawsThroughTheCameraInSortingOrder) {
    Testing::Harness h;
    Camera* cam = MakeCamera(true, {0, 0, -10});
    cam->orthographicSize = 5.68f;
    cam->backgroundColor = Color{0, 0.5f, 0, 0};   // the frame clears to it, opaque
    // Two texels side by side, red then blue; each sprite below cuts out one of them, centred on
    // its pivot and one unit wide.
    auto texture = std::make_shared<Texture>(Texture{2, 1, "two", {255, 0, 0, 255, 0, 0, 255, 255}});
    auto red = std::make_shared<Sprite>(Sprite{"red", texture, {0, 0, 1, 1}, {}, {0.5f, 0.5f}, 1});
    auto blue = std::make_shared<Sprite>(Sprite{"blue", texture, {1, 0, 1, 1}, {}, {0.5f, 0.5f}, 1});
    // A red square of one unit (100 pixels) at the centre, a blue one over it
    // shifted half a unit right, drawn later through a higher sorting order.
    auto* front = GameObject::Create("Front")->AddComponent<SpriteRenderer>();
    front->sprite = blue;
    front->sortingOrder = 1;
    front->GetTransform()->SetPosition({0.5f, 0, 0});
    // Created after the front sprite and left at the default order, so creation order alone would
    // draw it on top.
    auto* backSprite = GameObject::Create("Back")->AddComponent<SpriteRenderer>();
    backSprite->sprite = red;
    auto offscreen = std::make_unique<OffscreenBackend>();
    // Graphics takes over the backend, so a plain pointer is kept to read the image. The image is
    // copied out before SetBackend(nullptr) lets the backend go.
    OffscreenBackend* target = offscreen.get();
    Graphics::SetBackend(std::move(offscreen));
    h.Step();
    const Texture img = target->Image();
    Graphics::SetBackend(nullptr);
    ASSERT_EQ(Graphics::LastFrame().Items().size(), 2u);
    // Pixel rows count from the top here. Red covers x 270 to 370 and blue x 320 to 420, both on
    // rows 518 to 618, so 290 is red alone, 350 the overlap and 410 blue alone.
    EXPECT_EQ(PixelAt(img, 290, 568), (Color32{255, 0, 0, 255}));   // only the red one
    EXPECT_EQ(PixelAt(img, 350, 568), (Color32{0, 0, 255, 255}));   // the overlap: blue on top
    EXPECT_EQ(PixelAt(img, 410, 568), (Color32{0, 0, 255, 255}));
    // Row 480 is 88 pixels above the centre, beyond the squares' 50. Green 0.5 * 255 = 127.5 comes
    // out as 128, and alpha is 255 despite the 0 in the background colour.
    EXPECT_EQ(PixelAt(img, 320, 480), (Color32{0, 128, 0, 255}));   // above both
}

TEST(Material, PropertyBagKeywordsTagsAndQueue) {
    Material m;
    m.SetFloat("_Mode", 2);
    m.SetInt("_SrcBlend", 5);
    m.EnableKeyword("_ALPHABLEND_ON");
    m.SetOverrideTag("RenderType", "Transparent");
    m.SetRenderQueue(3000);
    m.SetColor(Color{1, 1, 1, 0.3f});
    EXPECT_FLOAT_EQ(m.GetFloat("_Mode"), 2);
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    // A property that was never set reads as 0 instead of failing.
    EXPECT_EQ(m.GetInt("_DstBlend"), 0);
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(m.RenderQueue(), 3000);
    m.DisableKeyword("_ALPHABLEND_ON");
    m.SetOverrideTag("RenderType", "");
    // A queue of -1 removes the override: RenderQueue then answers the shader's queue, while
    // RawRenderQueue still reports the stored -1.
    m.SetRenderQueue(-1);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.GetTag("RenderType"), "");
    EXPECT_EQ(m.RenderQueue(), Material::kShaderQueue);
    EXPECT_EQ(m.RawRenderQueue(), -1);
}

TEST(Renderer, OwnMaterialIsACopyMadeOnce) {
    Testing::Harness h;
    auto shared = std::make_shared<Material>();
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first GetMaterial call copies the shared material and puts the copy in its place on this
    // renderer. Later calls return that same copy, so changing its colour leaves the shared
    // material and renderer B alone.
    Material* own = a->GetMaterial();
    own->SetColor(Color::Red);
    EXPECT_EQ(a->GetMaterial(), own);
    EXPECT_EQ(shared->Color(), Color::White);
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_NE(a->SharedMaterial(), shared);
}

TEST(ParticleSystem, OneShotEndsAfterItsDurationAndChildrenFollow) {
    Testing::Harness h;   // 1/60 s frames
    auto* root = GameObject::Create("Effect");
    auto* parent = root->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("Sparks", root->GetTransform())->AddComponent<ParticleSystem>();
    EXPECT_TRUE(parent->IsPlaying());   // play on awake
    // Without an argument Stop and Play reach the particle systems of child objects too; passing
    // false, as further down, limits them to this one.
    parent->Stop();
    EXPECT_TRUE(child->IsStopped());
    parent->loop = false;
    parent->duration = 0.5f;
    child->loop = true;
    h.Step();
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    // 0.5 s is 30 frames: after 29 the system still plays, and the next one ends it. The child
    // keeps going because it loops, and its parent's natural end does not stop it.
    h.Step(29);
    EXPECT_TRUE(parent->IsPlaying());
    h.Step(1);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());   // looping
    parent->Play(false);
    parent->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
}

TEST(ParticleSystem, IsAliveWhilePlayingOrWithinTheLifetimeOfItsLastParticles) {
    Testing::Harness h;   // 1/60 s frames
    auto* root = GameObject::Create("Effect");
    auto* parent = root->AddComponent<ParticleSystem>();
    GameObject* sparks = GameObject::Create("Sparks", root->GetTransform());
    auto* child = sparks->AddComponent<ParticleSystem>();
    parent->startLifetime = 0.5f;
    child->startLifetime = 1.0f;
    // Stopping starts the countdown of the particles already out: 0.5 s or 30 frames for the
    // parent, 1 s or 60 for the child. The checks fall at 29, 31 and 61 frames, clear of the exact
    // boundary.
    parent->Stop();
    EXPECT_TRUE(parent->IsAlive(false));   // particles still out
    h.Step(29);
    EXPECT_TRUE(parent->IsAlive(false));
    h.Step(2);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());   // the child's live longer
    h.Step(30);
    EXPECT_FALSE(parent->IsAlive());

    // A one-shot that ends by itself counts its lifetime from its end.
    parent->loop = false;
    parent->duration = 0.25f;
    parent->Play(false);
    // 0.25 s is 15 frames, so one frame of the 30-frame lifetime has passed here. The next checks
    // come about 29 and 32 frames after the end, on either side of it.
    h.Step(16);
    EXPECT_TRUE(parent->IsStopped());
    h.Step(28);
    EXPECT_TRUE(parent->IsAlive(false));
    h.Step(3);
    EXPECT_FALSE(parent->IsAlive(false));

    // Paused counts as alive; a never-played or inactive one does not.
    child->Play(false);
    child->Pause(false);
    EXPECT_TRUE(parent->IsAlive());
    sparks->SetActive(false);
    EXPECT_FALSE(parent->IsAlive());
    auto* never = GameObject::Create("Never");
    // Adding the component to an inactive object holds back its awake, which leaves time to clear
    // playOnAwake before activation.
    never->SetActive(false);
    auto* unplayed = never->AddComponent<ParticleSystem>();
    unplayed->playOnAwake = false;
    never->SetActive(true);
    EXPECT_FALSE(unplayed->IsAlive());
}

}  // namespace
