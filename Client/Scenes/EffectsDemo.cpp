/*
 * Builds a debug scene in code and keeps its props moving. The registered scene function loads the
 * sprite sheets and calls Build, which makes the world first, because the camera's cover component
 * needs the player, and then the effect list, the canvas and the buttons. Button taps go to OnBoom
 * and OnHitStop, while Update places the walker, the sign and the ball from their own sums of
 * frame time, so a slowed clock slows them all together.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/EffectsDemo.h"

#include <cmath>

#include <fmt/format.h>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Game/BillBoard.h"
#include "Client/Game/Controllers/Effect/TapEffectManager.h"
#include "Client/Game/Controllers/EffectManager.h"
#include "Client/Game/Controllers/HitStopUtility.h"
#include "Client/Game/SCCameraCoverTransparent.h"
#include "Client/Game/Utils/TrajectoryCalculate.h"
#include "Client/Scenes/DemoWidgets.h"
#include "Client/Scenes/EffectTemplates.h"
#include "Client/Scenes/Scenes.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"

namespace Client::Scenes {

using Game::Controllers::EffectManager;
using Game::Controllers::HitStopUtility;
using Game::Controllers::Effect::TapEffectManager;
using Game::Utils::TrajectoryCalculate;

namespace {

constexpr Engine::Color kSky{0.16f, 0.18f, 0.26f, 1};
// Kept apart from kCoverLayer (8): AddGroundCamera takes this layer away from the main camera,
// which must still draw the wall.
constexpr int kGroundLayer = 9;
constexpr const char* kButtons[] = {"Boom", "Smoke", "HitStop"};
constexpr Engine::Vector2 kButtonSize{190, 72};
constexpr Engine::Rect kLabelRect{20, 1050, 600, 64};
// The wall spans x 0.8 to 3.2 and the box is 0.8 wide, so at either end the box just clears it in
// x: 0 to 0.8 on the left, 3.2 to 4 on the right.
constexpr float kWalkLeft = 0.4f, kWalkRight = 3.6f;

// The size goes into the mesh, not the transform's scale, so a collider added to a block has to be
// given the same size again.
Engine::MeshRenderer* Block(const std::string& name, Engine::Vector3 at, Engine::Vector3 size, Engine::Color colour) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::Box(size);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->GetMaterial()->SetColor(colour);
    return r;
}

int CoverLayer() {
    // Layer names live with the world: name it once per world.
    if (Engine::LayerMask::NameToLayer("Cover") < 0) Engine::LayerMask::SetLayerName(EffectsDemo::kCoverLayer, "Cover");
    // Asks by name instead of returning kCoverLayer, so a name already bound to another layer is
    // respected.
    return Engine::LayerMask::NameToLayer("Cover");
}

}  // namespace

// Centres are 204 pixels apart around x = 320: Boom 116, Smoke 320, HitStop 524, all at y = 60.
// The search stops at the last index, so an unknown name gets HitStop's centre.
Engine::Vector2 EffectsDemo::ButtonCentre(const char* name) {
    int index = 0;
    while (index < 2 && std::string(kButtons[index]) != name) ++index;
    return {320 + (static_cast<float>(index) - 1) * (kButtonSize.x + 14), 24 + kButtonSize.y / 2};
}

void EffectsDemo::BuildWorld() {
    Block("Ground", {0, -0.25f, 3}, {10, 0.5f, 10}, {0.35f, 0.4f, 0.35f, 1})->GetGameObject()->SetLayer(kGroundLayer);
    spinner = Block("SpinningCube", {-2.2f, 0.8f, 2.5f}, {1.1f, 1.1f, 1.1f}, {0.95f, 0.6f, 0.2f, 1})->GetTransform();

    // The wall, and the player box walking behind it.
    wall = Block("Wall", {2, 1.1f, 1.8f}, {2.4f, 2.2f, 0.3f}, {0.35f, 0.55f, 0.95f, 1});
    wall->GetGameObject()->SetLayer(CoverLayer());
    wall->GetGameObject()->AddComponent<Engine::BoxCollider>()->SetSize({2.4f, 2.2f, 0.3f});
    player = Block("Player", {kWalkLeft, 0.75f, 4}, {0.8f, 1.5f, 0.8f}, {0.95f, 0.3f, 0.3f, 1})->GetTransform();
    player->GetGameObject()->AddComponent<Engine::BoxCollider>()->SetSize({0.8f, 1.5f, 0.8f});

    // The billboard sign.
    Engine::GameObject* signGo = Engine::GameObject::Create("Sign");
    auto* sprite = signGo->AddComponent<Engine::SpriteRenderer>();
    sprite->sprite = Framework::Core::ResourceManager::Instance()->GetSprite(kGameEffectSheet, "sign");
    signGo->AddComponent<BillBoard>();
    // Gets no position here; Update sets it on its circle.
    sign = signGo->GetTransform();

    // The throw: dots at even steps of flight, and a ball along them.
    for (int i = 0; i < kTrajectoryDots; ++i) {
        // Dot i is the throw at i * 0.1 s. Update calls this with the same throw for the ball;
        // change one call and the ball leaves the dots.
        const Engine::Vector3 p = TrajectoryCalculate::Velocity(kThrowStart, kThrowVelocity, kGravity, 1, kDotStep * static_cast<float>(i));
        dots.emplace_back(Block(fmt::format("Dot{}", i), p, {0.12f, 0.12f, 0.12f}, {0.95f, 0.95f, 0.95f, 1})->GetTransform());
    }
    ball = Block("Ball", kThrowStart, {0.3f, 0.3f, 0.3f}, {0.3f, 0.9f, 0.5f, 1})->GetTransform();
}

void EffectsDemo::Build() {
    BuildWorld();
    Engine::GameObject* camGo = Engine::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 4, -9});
    camGo->GetTransform()->LookAt({0, 3, 3});
    auto* camera = camGo->AddComponent<Engine::Camera>();
    camera->backgroundColor = kSky;
    // Called once the camera is placed, since it copies the pose at once. The pose and field of
    // view are followed later, but depth and far plane are copied only here.
    AddGroundCamera(camera, kGroundLayer);
    auto* cover = camGo->AddComponent<SCCameraCoverTransparent>();
    cover->coverLayerNameList_ = {"Cover"};
    cover->SetAlpha(0.35f);
    cover->SetSubject(player.Get());

    // The place in this list is the effect number that the buttons pass to OnBoom, so the order
    // matters.
    EffectManager::Instance()->effectPrefabList = {Engine::Templates::Find(kExplosionSparkPrefab),
                                                   Engine::Templates::Find(kExplosionSmokePrefab)};
    HitStopUtility::Instance();

    Engine::RectTransform* canvas = DemoCanvas();
    // Qualified because the class's own Label() accessor hides the free function here.
    label = Scenes::Label(Box("Label", canvas, kLabelRect), 26, Engine::Color::White);
    const auto add = [&](const char* name, std::function<void()> onClick, const char* sprite) {
        const Engine::Vector2 c = ButtonCentre(name);
        // Turns the centre into a bottom-left corner: Boom's (116, 60) becomes (21, 24).
        DemoButton(name, canvas, {c.x - kButtonSize.x / 2, c.y - kButtonSize.y / 2, kButtonSize.x, kButtonSize.y}, this,
                   std::move(onClick), sprite);
    };
    add("Boom", [this] { OnBoom(0); }, "button_orange");
    add("Smoke", [this] { OnBoom(1); }, "button_blue");
    add("HitStop", [this] { OnHitStop(); }, "button_red");
    // The tap rings go above everything else on the canvas.
    auto* taps = Stretched("TapEffects", canvas)->GetGameObject()->AddComponent<TapEffectManager>();
    taps->effectPrefabName = kTapEffectPrefab;
    taps->canvasType = Game::Controllers::Effect::CanvasType::ScreenSpaceOverlay;
}

// Both buttons share nextPoint, so Boom, Smoke, Boom use points 0, 1 and 2, and the next tap
// starts again at 0.
void EffectsDemo::OnBoom(int effect) {
    EffectManager::Instance()->Play(effect, kBoomPoints[nextPoint]);
    nextPoint = (nextPoint + 1) % static_cast<int>(std::size(kBoomPoints));
}

void EffectsDemo::OnHitStop() {
    // The count goes up when the utility calls back, not on the tap itself.
    HitStopUtility::Instance()->SlowDown(HitStopUtility::DefaultTime, HitStopUtility::DefaultSpeed, [this] { ++hitStops; });
}

void EffectsDemo::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (spinner) spinner->Rotate({0, kSpinDegreesPerSecond * dt, 0});
    walk += dt;
    if (player) {
        // Back and forth behind the wall.
        const float span = kWalkRight - kWalkLeft;
        // Distance walked, wrapped to one round trip of 6.4 units and folded back past 3.2. After
        // 3 s it is 4.5, so the way back gives 6.4 - 4.5 = 1.9 and x = 2.3.
        const float along = std::fmod(walk * kWalkSpeed, 2 * span);
        Engine::Vector3 p = player->Position();
        p.x = kWalkLeft + (along < span ? along : 2 * span - along);
        player->SetPosition(p);
    }
    orbit += dt;
    if (sign) {
        // The sum is never wrapped, as sine and cosine repeat anyway. After 1 s the sign is a
        // quarter turn on, at x = 0, z = 5.6.
        const float a = orbit / kOrbitSeconds * 2 * Engine::Mathf::PI;
        sign->SetPosition({2.2f * std::cos(a), 6.5f, 4 + 1.6f * std::sin(a)});
    }
    flight += dt;
    // 16 dots have 15 gaps, so a flight lasts 1.5 s and ends at the last dot.
    const float flightTime = kDotStep * (kTrajectoryDots - 1);
    // Drops the time left over, so each flight starts exactly at kThrowStart.
    if (flight > flightTime) flight = 0;
    if (ball) ball->SetPosition(TrajectoryCalculate::Velocity(kThrowStart, kThrowVelocity, kGravity, 1, flight));
    if (label)
        label->SetText(fmt::format("タップでリング  time scale {:.1f}  hit stops {}", Engine::Time::TimeScale(), hitStops));
}

void RegisterEffectsDemo() {
    Engine::SceneRegistry::Register("EffectsDemo", [](Engine::Scene&) {
        // One call each: the first new path of a call loads at once.
        auto* resources = Framework::Core::ResourceManager::Instance();
        resources->LoadSpriteSheets({kUiSpriteSheet});
        resources->LoadSpriteSheets({kGameEffectSheet});
        // Comes after both loads, since Build looks up the sign's sprite straight away.
        Engine::GameObject::Create("EffectsDemo")->AddComponent<EffectsDemo>()->Build();
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
