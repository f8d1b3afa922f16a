/*
 * Builds the battle's objects in code from simple meshes and components, and registers each
 * factory under a template name. Shape is the base of the visible 3D parts; Block, MakeProjectile
 * and Weapon add colliders and behaviour to it, and MakeChara assembles a whole character.
 * RegisterBattleTemplates has to run before a name is looked up, both by BattleBlockTemplates and
 * by MakeChara, which fetches the projectile templates while it builds. The animator controller
 * and the materials for blocks and characters are created once and shared by all instances.
 */
#include "Client/Scenes/BattleTemplates.h"

#include <string>

#include "Client/Framework/Observers/AnimationObserver.h"
#include "Client/Framework/Observers/CollisionObserver.h"
#include "Client/Framework/Observers/HUDOverlay.h"
#include "Client/Game/Containers/CharaObjectContainer.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "Client/Game/Containers/StageContainer.h"
#include "Client/Game/Controllers/BalletContainer.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/StageController.h"
#include "Client/Game/Controllers/WeaponContainer.h"
#include "Client/Game/Norrim/Nav/NavController.h"
#include "Client/Scenes/Scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/character_controller.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Client::Scenes {

namespace {

using Framework::Observerss::CollisionObserver;
using Game::Model::Master::CharaModel;

constexpr Engine::Color kFloorColour{0.55f, 0.72f, 0.45f, 1};
constexpr Engine::Color kWallColour{0.55f, 0.5f, 0.45f, 1};
constexpr Engine::Color kAllyColour{0.35f, 0.6f, 1, 1};
constexpr Engine::Color kEnemyColour{0.45f, 0.12f, 0.15f, 1};

// Makes a new material on every call. Callers that want to share one keep it in a static;
// MakeProjectile doesn't, so each projectile it builds has its own.
std::shared_ptr<Engine::Material> Colour(Engine::Color c) {
    auto m = std::make_shared<Engine::Material>();
    m->SetColor(c);
    return m;
}

Engine::GameObject* Shape(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Mesh> mesh,
                          Engine::Vector3 at, const std::shared_ptr<Engine::Material>& material = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    go->AddComponent<Engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    // Without a material the renderer is left as created. The character's parts rely on this:
    // MakeChara gives the ally and enemy materials to the CharaObjectContainer instead.
    if (material) renderer->SetSharedMaterial(material);
    return go;
}

const std::shared_ptr<Engine::Material>& FloorMaterial() {
    // Created on first use and kept for the life of the process, so floor blocks and walkways
    // share one material and a change to it shows on all of them.
    static const auto material = Colour(kFloorColour);
    return material;
}

Engine::GameObject* Block(Engine::Transform* parent, const std::string& name, Engine::Vector3 at, Engine::Vector3 size,
                          const std::shared_ptr<Engine::Material>& material) {
    // The mesh is 2 % smaller than the collider. Unit cubes side by side show a 0.02 gap between
    // them while their colliders still meet, so the ground is closed to physics.
    Engine::GameObject* go = Shape(name, parent, Engine::Mesh::Box(size * 0.98f), at, material);
    go->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return go;
}

// The start and goal are empty child objects, so their positions are local to the stage and move
// with it.
Engine::GameObject* MakeStage(Engine::Transform* parent, bool walkway) {
    Engine::GameObject* go = Engine::GameObject::Create("Stage", parent);
    auto* stage = go->AddComponent<Game::Containers::StageContainer>();
    Engine::GameObject* start = Engine::GameObject::Create("StartPoint", go->GetTransform());
    start->GetTransform()->SetLocalPosition(Game::Controllers::StageController::GetPosition(6, -1));
    Engine::GameObject* goal = Engine::GameObject::Create("GoalPoint", go->GetTransform());
    goal->GetTransform()->SetLocalPosition(Game::Controllers::StageController::GetPosition(162, -1));
    stage->startPoint = start->GetTransform();
    stage->goalPoint = goal->GetTransform();
    // Centred at x 7.5 with length 2, it covers x 6.5 to 8.5. Its centre lies at -0.5 and it is 1
    // high, so the upper face is at y 0.
    if (walkway) Block(go->GetTransform(), "Walkway", {7.5f, -0.5f, 0}, {2, 1, 1}, FloorMaterial());
    return go;
}

// The trigger radius is separate from the mesh. The arrow's box is 0.5 long but its sphere has
// radius 0.12, so only the middle of the shaft registers contact; the magic ball uses 0.15 for
// both.
Engine::GameObject* MakeProjectile(Engine::Transform* parent, const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                                   Engine::Color colour, float radius) {
    Engine::GameObject* go = Shape(name, parent, std::move(mesh), {}, Colour(colour));
    // Kinematic, so forces and gravity don't move the projectile and its position is left to code.
    go->AddComponent<Engine::Rigidbody>()->isKinematic = true;
    auto* sphere = go->AddComponent<Engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(radius);
    go->AddComponent<CollisionObserver>();
    go->AddComponent<Game::Controllers::BalletContainer>();
    return go;
}

Engine::GameObject* Weapon(Engine::Transform* root, const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
                           Engine::Vector3 at, Engine::Vector3 triggerSize) {
    Engine::GameObject* go = Shape(name, root, std::move(mesh), at);
    auto* weapon = go->AddComponent<Game::Controllers::WeaponContainer>();
    // A zero size means a ranged weapon: it gets no box and no CollisionObserver, and the
    // container's collider is not assigned here.
    if (triggerSize.SqrMagnitude() > 0) {
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(triggerSize);
        // Places the rear face 0.2 behind the weapon's origin whatever the length. The sword's 0.9
        // gives centre 0.25 and a reach from -0.2 to 0.7; the spear's 1.6 gives centre 0.6 and a
        // reach from -0.2 to 1.4.
        box->SetCenter({0, 0, triggerSize.z / 2 - 0.2f});
        // Starts disabled so that a weapon merely being carried touches nothing. The container
        // receives the box below and can switch it on.
        box->SetEnabled(false);
        go->AddComponent<CollisionObserver>();
        weapon->collider = box;
    }
    return go;
}

// Builds the physical body on the outer object and the visible figure on a child, then connects
// the components at the end, when all of them exist.
Engine::GameObject* MakeChara(Engine::Transform* parent) {
    // Shared by every character, so recolouring one of these materials recolours the whole side.
    static const auto allyMaterial = Colour(kAllyColour);
    static const auto enemyMaterial = Colour(kEnemyColour);
    Engine::GameObject* go = Engine::GameObject::Create("CharaWalk", parent);
    go->SetTag("Chara");
    auto* capsule = go->AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.6f);
    // Half the height of 1.6, so the capsule stands with its lowest point on the object's origin.
    capsule->SetCenter({0, 0.8f, 0});
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->isKinematic = true;
    go->AddComponent<Engine::NavMeshAgent>();
    // Repeats the capsule's radius, height and centre. Change both together, or movement and hit
    // detection will use different bodies.
    auto* controller = go->AddComponent<Engine::CharacterController>();
    controller->radius = 0.25f;
    controller->height = 1.6f;
    controller->center = {0, 0.8f, 0};
    controller->stepOffset = 0.2f;
    auto* walker = go->AddComponent<Norrim::Nav::NavController>();
    auto* observer = go->AddComponent<CollisionObserver>();
    auto* actor = go->AddComponent<Game::Controllers::CharaActor>();

    Engine::GameObject* figureObject = Engine::GameObject::Create("Chara", go->GetTransform());
    auto* animator = figureObject->AddComponent<Engine::Animator>();
    animator->SetController(BattleAnimatorController());
    // Placed on the same object as the animator, whose clips carry the KeyFrame and AnimationEnd
    // events.
    auto* animation = figureObject->AddComponent<Framework::Observerss::AnimationObserver>();
    auto* figure = figureObject->AddComponent<Game::Containers::CharaObjectContainer>();
    Engine::GameObject* trunk = Engine::GameObject::Create("Trunk", figureObject->GetTransform());
    trunk->GetTransform()->SetLocalPosition({0, 0.45f, 0});
    trunk->AddComponent<Engine::SkinnedMeshRenderer>()->sharedMesh = Engine::Mesh::Cylinder(0.2f, 0.9f, 10);

    Engine::Transform* root = Engine::GameObject::Create("Root", figureObject->GetTransform())->GetTransform();
    // The three variants of a part stand in the same place, each larger than the one before: the
    // heads have radii 0.22, 0.24 and 0.26. The bodies grow in width and depth only and keep their
    // height of 0.4.
    for (int i = 1; i <= 3; ++i) {
        const float grow = 0.02f * static_cast<float>(i);
        Shape("Head" + std::to_string(i), root, Engine::Mesh::Sphere(0.2f + grow, 10, 5), {0, 1.3f, 0});
        Shape("Body" + std::to_string(i), root, Engine::Mesh::Box({0.5f + grow, 0.4f, 0.36f + grow}), {0, 0.85f, 0});
    }
    Weapon(root, "Sword", Engine::Mesh::Box({0.08f, 0.08f, 0.7f}), {0.3f, 0.8f, 0.35f}, {0.3f, 0.6f, 0.9f});
    Weapon(root, "Spear", Engine::Mesh::Box({0.06f, 0.06f, 1.3f}), {0.3f, 0.8f, 0.6f}, {0.3f, 0.6f, 1.6f});
    // The empty size leaves out the trigger box. The bow's projectile comes from
    // figure->arrowPrefab, set below, whereas the staff is given its own template directly.
    Weapon(root, "Bow", Engine::Mesh::Box({0.06f, 0.7f, 0.1f}), {0.3f, 0.85f, 0.2f}, {});
    Engine::GameObject* staff = Weapon(root, "Staff", Engine::Mesh::Cylinder(0.04f, 1.4f, 6), {0.3f, 0.8f, 0.15f}, {});
    staff->GetComponent<Game::Controllers::WeaponContainer>()->SetArrowPrefab(Engine::Templates::Find(kMagicBallTemplate));
    Shape("Shield", root, Engine::Mesh::Box({0.08f, 0.5f, 0.4f}), {-0.3f, 0.8f, 0.1f});
    Shape("Quiver", root, Engine::Mesh::Cylinder(0.08f, 0.5f, 6), {0, 0.95f, -0.25f});
    Shape("Horse", root, Engine::Mesh::Box({0.4f, 0.5f, 1.1f}), {0, 0.25f, 0});

    // A child of the outer object and not of the figure, so animating the figure doesn't shake the
    // gauge. At 1.8 it is 0.2 above the top of the capsule.
    Engine::GameObject* pivot = Engine::GameObject::Create("GaugePivot", go->GetTransform());
    pivot->GetTransform()->SetLocalPosition({0, 1.8f, 0});

    figure->animation = animation;
    figure->objectRootList = {root};
    figure->selfMaterial = allyMaterial;
    figure->enemyMaterial = enemyMaterial;
    figure->arrowPrefab = Engine::Templates::Find(kArrowTemplate);
    walker->anim = animator;
    actor->collision = observer;
    actor->rigidbody = body;
    actor->agent = walker;
    actor->charaRoot = figureObject->GetTransform();
    // Both fields point to the same container, so a change made through one is seen through the
    // other.
    actor->_charaContainer = figure;
    actor->_simpleCharaContainer = figure;
    actor->gaugePivot = pivot->GetTransform();
    return go;
}

Engine::GameObject* MakeGauge(Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create<Engine::RectTransform>("Gauge", parent);
    auto* rect = go->GetTransformAs<Engine::RectTransform>();
    rect->SetSizeDelta({64, 10});
    go->AddComponent<Engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.85f});
    Engine::GameObject* barObject = Engine::GameObject::Create<Engine::RectTransform>("Bar", go->GetTransform());
    auto* bar = barObject->GetTransformAs<Engine::RectTransform>();
    // The bar stretches with the frame and is 4 smaller each way: 60 by 6 inside 64 by 10. With
    // the pivot on the left edge and an offset of 2, the margin is 2 on every side, and scaling
    // the bar in x keeps its left end in place.
    bar->SetAnchors({0, 0}, {1, 1});
    bar->SetSizeDelta({-4, -4});
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({2, 0});
    barObject->AddComponent<Engine::Image>()->SetColor({0.3f, 0.9f, 0.3f, 1});
    auto* gauge = go->AddComponent<Game::Containers::GaugeContainer>();
    gauge->barImage = bar;
    go->AddComponent<Framework::Observers::HUDOverlay>();
    return go;
}

// Event times are fractions of the length, so they follow when a clip is made longer. The sword's
// 0.6 s attack starts at 0.24 s and ends at 0.48 s. Looping clips are created without
// AnimationEnd.
Engine::ClipPtr Clip(const std::string& name, bool loop, float seconds, bool attack, bool ends) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, loop);
    clip->SetLength(seconds);
    if (attack) {
        clip->AddEvent(seconds * 0.4f, "KeyFrame", "attack_start");
        clip->AddEvent(seconds * 0.8f, "KeyFrame", "attack_end");
    }
    if (ends) clip->AddEvent(seconds, "AnimationEnd");
    return clip;
}

}  // namespace

std::vector<std::shared_ptr<const Engine::ObjectTemplate>> BattleBlockTemplates() {
    // The position in the list is the ground value, so the null at 0 has to stay and a new block
    // belongs at the end; inserting one earlier would change what existing values produce.
    return {nullptr, Engine::Templates::Find(kFloorBlockTemplate), Engine::Templates::Find(kWallBlockTemplate)};
}

std::shared_ptr<const Engine::AnimatorController> BattleAnimatorController() {
    // Built on the first call; later calls return the same const controller, so all characters
    // share its states.
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddFloat("Speed");
        Engine::AnimatorLayer& base = c->AddLayer("Base Layer");
        // Registers the trigger, the state and the transition under one key, so setting a trigger
        // reaches the state of that name from any other state.
        auto add = [&](const std::string& key, Engine::ClipPtr clip) {
            c->AddTrigger(key);
            base.AddState(key, std::move(clip));
            base.AddAnyStateTransition(key).If(key);
        };
        const CharaModel::WeaponType weapons[] = {CharaModel::sword, CharaModel::spear, CharaModel::arrow, CharaModel::magic};
        for (CharaModel::WeaponType w : weapons) {
            const std::string name(Game::Containers::CharaObjectContainer::WeaponTypeName(w));
            add(name + "_idle", Clip(name + "_idle", true, 1, false, false));
            add(name + "_walk", Clip(name + "_walk", true, 0.8f, false, false));
            // The enum value is the index into kAttackSeconds, so the weapon types must keep the
            // values 0 to 3 in that table's order.
            add(name + "_attack", Clip(name + "_attack", false, kAttackSeconds[w], true, true));
            add(name + "_dead", Clip(name + "_dead", false, 1, false, true));
        }
        for (int i = 0; i < 5; ++i) add("dead" + std::to_string(i), Clip("dead" + std::to_string(i), false, 1, false, true));
        for (CharaModel::WeaponType w : weapons) {
            const std::string name(Game::Containers::CharaObjectContainer::WeaponTypeName(w));
            // Attacks return to idle by themselves once the clip has played through. The dead
            // states have no such transition and are left only through another trigger.
            base.AddTransition(name + "_attack", name + "_idle").ExitTime(1);
        }
        base.SetDefaultState("sword_idle");
        return c;
    }();
    return controller;
}

void RegisterBattleTemplates() {
    Engine::Templates::Register(kFloorBlockTemplate, [](Engine::Transform* parent) {
        return Block(parent, "FloorBlock", {}, {1, 1, 1}, FloorMaterial());
    });
    Engine::Templates::Register(kWallBlockTemplate, [](Engine::Transform* parent) {
        // Kept inside the factory, so all wall blocks share one material, made with the first of
        // them.
        static const auto wall = Colour(kWallColour);
        return Block(parent, "WallBlock", {}, {1, 1, 1}, wall);
    });
    Engine::Templates::Register(kStageStartTemplate, [](Engine::Transform* parent) { return MakeStage(parent, true); });
    Engine::Templates::Register(kStageTemplate, [](Engine::Transform* parent) { return MakeStage(parent, true); });
    // Built without the walkway, as no stage follows the last one.
    Engine::Templates::Register(kStageEndTemplate, [](Engine::Transform* parent) { return MakeStage(parent, false); });
    Engine::Templates::Register(kArrowTemplate, [](Engine::Transform* parent) {
        return MakeProjectile(parent, "Arrow", Engine::Mesh::Box({0.05f, 0.05f, 0.5f}), {0.9f, 0.85f, 0.6f, 1}, 0.12f);
    });
    Engine::Templates::Register(kMagicBallTemplate, [](Engine::Transform* parent) {
        return MakeProjectile(parent, "MagicBall", Engine::Mesh::Sphere(0.15f, 8, 4), {0.8f, 0.4f, 1, 1}, 0.15f);
    });
    // Registered after the arrow and the magic ball, both of which MakeChara looks up.
    Engine::Templates::Register(kCharaWalkTemplate, MakeChara);
    Engine::Templates::Register(kGaugeTemplate, MakeGauge);
}

}  // namespace Client::Scenes
