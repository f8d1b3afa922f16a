// The particle system's burst emitter: what a burst puts out, how the
// particles move, fade and die, and how a camera draws them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"
#include "tests/support/offscreen_shot.h"

using namespace Engine;

namespace {

ParticleSystem* MakeBurst(Vector3 position, int count) {
    auto* go = GameObject::Create("Burst");
    go->SetActive(false);   // so that it does not play on awake
    go->GetTransform()->SetPosition(position);
    auto* p = go->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 1;
    p->startLifetime = 0.5f;
    p->burstCount = count;
    p->startSpeed = 4;
    go->SetActive(true);
    return p;
}

TEST(ParticleBurst, ParticlesLeaveTheObjectFallFadeAndDie) {
    Engine::Testing::Harness h(1.0f / 64);
    ParticleSystem* p = MakeBurst({1, 2, 3}, 64);
    p->gravity = {0, -10, 0};
    p->startColor = Color{1, 0.5f, 0, 1};
    p->endColor = Color{1, 0.5f, 0, 0};
    EXPECT_TRUE(p->Particles().empty());   // no play on awake: nothing yet
    p->Play();
    ASSERT_EQ(p->Particles().size(), 64u);
    for (const auto& q : p->Particles()) {
        EXPECT_EQ(q.position, (Vector3{1, 2, 3}));
        EXPECT_NEAR(q.velocity.Magnitude(), 4, 1e-4);
    }
    const ParticleSystem::Particle first = p->Particles()[0];
    h.Step(16);   // a quarter of a second
    const ParticleSystem::Particle& now = p->Particles()[0];
    EXPECT_FLOAT_EQ(now.age, 0.25f);
    EXPECT_NEAR(now.velocity.y, first.velocity.y - 2.5f, 1e-4);
    EXPECT_NEAR(now.position.x, 1 + first.velocity.x * 0.25f, 1e-4);
    EXPECT_NEAR(p->ColorAt(now).a, 0.5f, 1e-5);
    EXPECT_TRUE(p->IsAlive(false));
    h.Step(16);
    EXPECT_TRUE(p->Particles().empty());
    EXPECT_TRUE(p->IsPlaying());   // the duration rule stands on its own

    // The same seed gives the same burst; another seed does not.
    ParticleSystem* twin = MakeBurst({0, 0, 0}, 64);
    ParticleSystem* other = MakeBurst({0, 0, 0}, 64);
    other->randomSeed = 7;
    twin->Play();
    other->Play();
    EXPECT_EQ(twin->Particles()[0].velocity, first.velocity);
    EXPECT_FALSE(other->Particles()[0].velocity == first.velocity);
    ParticleSystem* again = twin;
    // Directions spread over the sphere: their mean is near zero.
    Vector3 mean;
    for (const auto& q : again->Particles()) mean += q.velocity / 4 / 64;
    EXPECT_LT(mean.Magnitude(), 0.3f);

    // Deactivating drops the particles; a looping system bursts at each loop.
    again->GetGameObject()->SetActive(false);
    EXPECT_TRUE(again->Particles().empty());
    ParticleSystem* fountain = MakeBurst({0, 0, 0}, 10);
    fountain->loop = true;
    fountain->duration = 0.25f;
    fountain->startLifetime = 1;
    fountain->Play();
    h.Step(16);
    EXPECT_EQ(fountain->Particles().size(), 20u);
    // Playing while playing adds nothing.
    fountain->Play();
    EXPECT_EQ(fountain->Particles().size(), 20u);
}

// An orthographic camera at 100 pixels per unit: each particle is a square of
// startSize units around its projected centre, in one mesh item after the
// camera's meshes, farther particles first; the picture shows its colour.
TEST(ParticleBurst, CamerasDrawCameraFacingSquaresAfterTheirMeshes) {
    Engine::Testing::Harness h;
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.68f;
    cam->backgroundColor = Color::Black;
    auto* box = GameObject::Create("Box");
    box->GetTransform()->SetPosition({-2, 0, 5});
    box->AddComponent<MeshFilter>()->sharedMesh = Mesh::Cube(1);
    box->AddComponent<MeshRenderer>();

    ParticleSystem* p = MakeBurst({1, 1, 0}, 3);
    p->startSpeed = 0;
    p->startSize = 0.5f;
    p->startColor = p->endColor = Color{0, 1, 0, 1};
    p->Play();
    // Spread them in depth by hand: the emitter put all three at the object.
    auto& particles = const_cast<std::vector<ParticleSystem::Particle>&>(p->Particles());
    particles[0].position = {1, 1, 2};
    particles[1].position = {1.5f, 1, 4};
    particles[2].position = {1, 1, 40000};   // beyond the far plane

    ::Testing::Offscreen shot;
    h.Step();
    const Texture& image = shot.Image();
    shot.Keep("particles.png");

    const auto& items = Graphics::LastFrame().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawKind::Mesh);   // the cube
    const DrawItem& squares = items[1];
    ASSERT_EQ(squares.kind, DrawKind::Mesh);
    ASSERT_EQ(squares.vertices.size(), 8u);
    ASSERT_EQ(squares.indices.size(), 12u);
    // The farther one (x 1.5, z 4) first: centre (470, 468) y down, 50 px wide.
    EXPECT_NEAR(squares.vertices[0].position.x, 445, 0.01);
    EXPECT_NEAR(squares.vertices[0].position.y, 443, 0.01);
    EXPECT_NEAR(squares.vertices[2].position.x, 495, 0.01);
    EXPECT_NEAR(squares.vertices[2].position.y, 493, 0.01);
    EXPECT_NEAR(squares.vertices[4].position.x, 395, 0.01);
    const Color32 centre = PixelAt(image, 420, 468);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(PixelAt(image, 420, 500).g, 0);   // outside every square
}

}  // namespace
