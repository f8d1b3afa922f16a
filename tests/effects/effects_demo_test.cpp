// The debug scene EffectsDemo played by taps: tap rings (none while loading,
// one copy per ring seen at once, reuse), the ring centred on the tapped
// pixel, Boom pooled after it ends, HitStop back at scale 1, the billboard,
// the see-through wall and the throw's dots.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <algorithm>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Containers/ExplosionContainer.h"
#include "Client/Game/Controllers/Effect/TapEffectManager.h"
#include "Client/Game/Utils/TrajectoryCalculate.h"
#include "Client/Scenes/EffectTemplates.h"
#include "Client/Scenes/EffectsDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/offscreen_shot.h"

namespace {

using Client::Game::Containers::ExplosionContainer;
using Client::Game::Controllers::Effect::TapEffectManager;
using Client::Scenes::EffectsDemo;
using Engine::Vector2;
using Engine::Vector3;

constexpr Vector2 kSky{320, 980};   // a point of the view with nothing on it but sky

class EffectsDemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        Client::Scenes::RegisterAll();
        ASSERT_TRUE(h.LoadScene("EffectsDemo"));
        demo = Engine::FindObjectOfType<EffectsDemo>();
        taps = Engine::FindObjectOfType<TapEffectManager>();
        ASSERT_NE(demo, nullptr);
        ASSERT_NE(taps, nullptr);
    }
    int ActiveRings() const {
        int n = 0;
        for (const auto& e : taps->touchEffectList) n += e->GetGameObject()->ActiveSelf();
        return n;
    }

    Engine::Testing::Harness h;
    ::Testing::Offscreen shot;
    EffectsDemo* demo = nullptr;
    TapEffectManager* taps = nullptr;
};

TEST_F(EffectsDemoScene, TapRingsAreMadeAsNeededReusedAndCentredOnTheTap) {
    // The first frame still has the scene's loads pending: a tap shows nothing.
    EXPECT_TRUE(Client::Framework::Core::ResourceManager::Instance()->IsLoading());
    h.Tap(kSky);
    EXPECT_TRUE(taps->touchEffectList.empty());
    h.Step(3);

    // Three quick taps while the first ring still plays: three copies.
    h.Tap({200, 700});
    h.Tap({300, 760});
    h.Tap({420, 820});
    ASSERT_EQ(taps->touchEffectList.size(), 3u);
    EXPECT_EQ(ActiveRings(), 3);
    Engine::GameObject* first = taps->touchEffectList[0]->GetGameObject();
    h.StepSeconds(Client::Scenes::kTapSeconds);
    EXPECT_FALSE(first->ActiveSelf());   // its clip ended with ActiveFalse
    h.Tap(kSky);
    ASSERT_EQ(taps->touchEffectList.size(), 3u);
    EXPECT_TRUE(first->ActiveSelf());    // the fourth tap reused the first

    // The picture: the ring around the tapped pixel, its middle clear.
    h.StepSeconds(0.5f);
    h.Tap(kSky);
    h.Step();
    shot.Keep("effects_demo_tap.png");
    const Engine::Rect ring = first->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(ring.center().x, kSky.x, 0.5f);
    EXPECT_NEAR(ring.center().y, kSky.y, 0.5f);
    // The thick band of the ring lies between 0.75 and 0.9 of its half width.
    for (Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
        int brightest = 0;
        for (float k = 0.7f; k <= 0.95f; k += 0.02f) brightest = std::max<int>(brightest, ::Testing::ScreenPixel(shot.Image(), kSky + d * (ring.width / 2 * k)).r);
        EXPECT_GT(brightest, 150) << d.x << "," << d.y;
    }
    EXPECT_LT(::Testing::ScreenPixel(shot.Image(), kSky).r, 100);
}

TEST_F(EffectsDemoScene, BoomIsPooledAfterItAndHitStopEndsAtFullSpeed) {
    h.Step(3);
    h.Tap(EffectsDemo::ButtonCentre("Boom"));
    auto* boom = Engine::FindObjectOfType<ExplosionContainer>();
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->step, 1);
    h.Step(10);
    shot.Keep("effects_demo_boom.png");
    h.StepSeconds(1);
    EXPECT_FALSE(boom->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Client::Framework::Pools::ObjectPool::Instance()->IsContain(boom->GetGameObject()));
    h.Tap(EffectsDemo::ButtonCentre("Boom"));   // the same copy again, at the next point
    EXPECT_TRUE(boom->GetGameObject()->ActiveSelf());
    EXPECT_EQ(boom->GetTransform()->LocalPosition(), EffectsDemo::kBoomPoints[1]);

    // The hit stop: the cube turns at a tenth of its speed, then at full speed.
    h.Tap(EffectsDemo::ButtonCentre("HitStop"));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.1f);
    const auto turn = [&] {
        const Engine::Quaternion before = demo->SpinningCube()->Rotation();
        h.Step();
        return Engine::Quaternion::Angle(before, demo->SpinningCube()->Rotation());
    };
    EXPECT_NEAR(turn(), EffectsDemo::kSpinDegreesPerSecond * 0.1f / 60, 0.01f);
    h.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_NEAR(turn(), EffectsDemo::kSpinDegreesPerSecond / 60, 0.01f);
    EXPECT_NE(demo->Label()->GetText().find("hit stops 1"), std::string::npos);
}

TEST_F(EffectsDemoScene, TheWallClearsWhileThePlayerIsBehindAndTheSignFacesTheCamera) {
    int faded = 0, opaque = 0;
    const Vector3 camera = Engine::Camera::Main()->GetTransform()->Position();
    for (int frame = 0; frame < 360; ++frame) {
        h.Step();
        const float alpha = demo->Wall()->GetMaterial()->Color().a;
        faded += alpha < 0.5f;
        opaque += alpha == 1;
        if (frame == 150) shot.Keep("effects_demo_wall.png");
        const Engine::Transform* sign = demo->Sign();
        ASSERT_GT(Vector3::Dot(sign->Forward(), (camera - sign->Position()).Normalized()), 0.9999f);
    }
    EXPECT_GT(faded, 30);
    EXPECT_GT(opaque, 30);

    const auto& dots = demo->Dots();
    ASSERT_EQ(dots.size(), static_cast<std::size_t>(EffectsDemo::kTrajectoryDots));
    for (std::size_t i = 0; i < dots.size(); ++i)
        EXPECT_EQ(dots[i]->Position(), Client::Game::Utils::TrajectoryCalculate::Velocity(
                                           EffectsDemo::kThrowStart, EffectsDemo::kThrowVelocity, EffectsDemo::kGravity, 1,
                                           EffectsDemo::kDotStep * static_cast<float>(i)));
}

}  // namespace

#endif  // KANAGRID_DEBUG
