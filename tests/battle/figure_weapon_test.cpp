// The battle character's figure and weapons: level tints, parts looked up
// root by root, the side's material, a melee trigger that hits opponents
// only while on, and projectiles that fly, stick and go back to the pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Client/Framework/Observers/CollisionObserver.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Containers/CharaObjectContainer.h"
#include "Client/Game/Controllers/BalletContainer.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/WeaponContainer.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/testing/harness.h"

namespace {

using Client::Framework::Observerss::CollisionObserver;
using Client::Framework::Pools::ObjectPool;
using Client::Game::Containers::CharaObjectContainer;
using Client::Game::Controllers::BalletContainer;
using Client::Game::Controllers::CharaActor;
using Client::Game::Controllers::WeaponContainer;
using Client::Game::Model::Master::CharaModel;
using namespace Engine;

// Builds a record with just the fields a figure needs. The body is always Body1, and an empty
// string for another part means that the figure has none there.
CharaModel Record(std::string weapon, int level, std::string head, std::string left, std::string right) {
    CharaModel m;
    m.weapon = std::move(weapon);
    m.level = level;
    m.head = std::move(head);
    m.body = "Body1";
    m.left = std::move(left);
    m.right = std::move(right);
    return m;
}

// Gives the part a renderer, so that tests can compare the material CreateBody assigns to it.
GameObject* Part(Transform* root, const std::string& name) {
    GameObject* go = GameObject::Create(name, root);
    go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Cube(0.2f);
    go->AddComponent<MeshRenderer>();
    return go;
}

// A tagged character body: a solid capsule under a kinematic body.
CharaActor* Body(const std::string& name, bool ally, Vector3 at) {
    // The origin is at the feet: a height of 1.6 centred at 0.8 spans 0 to 1.6. The actor gets
    // only the fields that hits look at and never runs its Init state.
    GameObject* go = GameObject::Create(name);
    go->SetTag("Chara");
    go->GetTransform()->SetPosition(at);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, 0.8f, 0});
    auto* actor = go->AddComponent<CharaActor>();
    actor->ally = ally;
    // Taken from the shared counter, so no two bodies have the same id.
    actor->uniqId = ++CharaActor::incrementId;
    actor->currentHP = 10;
    return actor;
}

// A figure: a skinned trunk and two roots of parts; the second root repeats
// Head1 and holds a sword with its trigger box.
struct Figure {
    // These pointers refer to objects in the scene; the struct does not own them and must not be
    // used after the scene is gone.
    CharaObjectContainer* container = nullptr;
    Transform* first = nullptr;
    Transform* second = nullptr;
    SkinnedMeshRenderer* trunk = nullptr;

    explicit Figure(Transform* parent) {
        GameObject* go = GameObject::Create("Figure", parent);
        container = go->AddComponent<CharaObjectContainer>();
        GameObject* trunkObject = GameObject::Create("Trunk", go->GetTransform());
        trunk = trunkObject->AddComponent<SkinnedMeshRenderer>();
        trunk->sharedMesh = Mesh::Cylinder(0.2f, 0.8f);
        first = GameObject::Create("Root1", go->GetTransform())->GetTransform();
        second = GameObject::Create("Root2", go->GetTransform())->GetTransform();
        Part(first, "Head1");
        Part(first, "Body1");
        Part(second, "Head1");
        Part(second, "Shield");
        GameObject* sword = Part(second, "Sword");
        // The box is 0.8 long and centred 0.5 ahead, so the blade reaches from 0.1 to 0.9 in front
        // of the owner, at a height of about 0.8.
        sword->GetTransform()->SetLocalPosition({0, 0.8f, 0.5f});
        auto* box = sword->AddComponent<BoxCollider>();
        // A trigger reports what it enters without pushing it away.
        box->SetIsTrigger(true);
        box->SetSize({0.2f, 0.2f, 0.8f});
        sword->AddComponent<CollisionObserver>();
        sword->AddComponent<WeaponContainer>();
        // The order matters: a part name is looked up in the first root before the second.
        container->objectRootList = {first, second};
        // Two separate material objects, so comparing pointers shows which side's material a part
        // was given.
        container->selfMaterial = std::make_shared<Material>();
        container->selfMaterial->SetColor({0.2f, 0.4f, 1, 1});
        container->enemyMaterial = std::make_shared<Material>();
        container->enemyMaterial->SetColor({0.6f, 0.1f, 0.1f, 1});
    }
    // The name must exist under the root, since the result of Find is used directly.
    GameObject* At(Transform* root, const std::string& name) const { return root->Find(name)->GetGameObject(); }
};

class FigureTest : public ::testing::Test {
protected:
    Testing::Harness h;
};

// The table runs from level 0, white, to level 11, red. A level of -3 takes the colour of 0, and
// 12 and 400 take that of 11, so no level reads outside the table.
TEST_F(FigureTest, TheTrunkTakesTheLevelColourAndLevelsOutsideTheTableTheNearestEnd) {
    Figure figure(nullptr);
    struct Case {
        int level;
        Color colour;
    } cases[] = {
        {0, {1, 1, 1, 1}}, {1, {1, 0, 0.5f, 1}}, {6, {0, 1, 0, 1}}, {11, {1, 0, 0, 1}},
        {-3, {1, 1, 1, 1}}, {12, {1, 0, 0, 1}}, {400, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The same figure is rebuilt for each level, so the colour must be replaced every time.
        figure.container->CreateBody(Record("sword", c.level, "Head1", "", "Sword"), true);
        EXPECT_EQ(figure.trunk->GetMaterial()->Color(), c.colour) << "level " << c.level;
    }
}

// Head1 exists under both roots, which shows that the search stops at its first match. The second
// half rebuilds the same figure to show that nothing of the first build stays visible.
TEST_F(FigureTest, PartsComeFromTheFirstRootHoldingThemAndAnEmptyNameBuildsNothing) {
    Figure figure(nullptr);
    figure.container->CreateBody(Record("sword", 1, "Head1", "", "Sword"), true);
    EXPECT_TRUE(figure.At(figure.first, "Head1")->ActiveSelf());
    EXPECT_FALSE(figure.At(figure.second, "Head1")->ActiveSelf()) << "found at the first root already";
    EXPECT_TRUE(figure.At(figure.first, "Body1")->ActiveSelf());
    EXPECT_FALSE(figure.At(figure.second, "Shield")->ActiveSelf()) << "the empty left names no part";
    EXPECT_TRUE(figure.At(figure.second, "Sword")->ActiveSelf());
    EXPECT_EQ(figure.At(figure.first, "Head1")->GetComponent<MeshRenderer>()->SharedMaterial(), figure.container->selfMaterial);
    ASSERT_NE(figure.container->weapon.Get(), nullptr);
    EXPECT_EQ(figure.container->weaponType, CharaModel::sword);

    // Rebuilt as an enemy without a sword: the old parts go, no weapon stays.
    figure.container->CreateBody(Record("spear", 2, "", "Shield", ""), false);
    // Sword and Head1 were shown by the first build and are not named by this record, so
    // CreateBody has to hide them itself.
    EXPECT_FALSE(figure.At(figure.first, "Head1")->ActiveSelf());
    EXPECT_FALSE(figure.At(figure.second, "Sword")->ActiveSelf());
    EXPECT_TRUE(figure.At(figure.second, "Shield")->ActiveSelf());
    EXPECT_EQ(figure.At(figure.second, "Shield")->GetComponent<MeshRenderer>()->SharedMaterial(),
              figure.container->enemyMaterial);
    EXPECT_EQ(figure.container->weapon.Get(), nullptr);
    // The weapon type follows the record even though no part with a weapon was built.
    EXPECT_EQ(figure.container->weaponType, CharaModel::spear);
}

// Calls by hand the steps of an attack that a figure goes through, since no animation plays to
// trigger them. Each step has to cope with an empty weapon reference, and the test fails if one of
// them throws or crashes.
TEST_F(FigureTest, WithoutAWeaponAnAttackSwitchesNothing) {
    Figure figure(nullptr);
    figure.container->CreateBody(Record("sword", 1, "Head1", "", ""), true);
    CharaActor* target = Body("enemy", false, {0, 0, 1});
    figure.container->ExecuteAttack(target, [] {});   // no animation observer: nothing plays
    figure.container->_OnAttackKeyFrameFunction("attack_start");
    figure.container->_OnAttackKeyFrameFunction("attack_end");
    figure.container->StopAttack();
    EXPECT_EQ(figure.container->weapon.Get(), nullptr);
}

// A sword on an ally's figure, and characters of both sides to hit.
class SwordTest : public FigureTest {
protected:
    void SetUp() override {
        owner = Body("ally", true, {0, 0, 0});
        // The figure hangs under the owner, so moving the owner carries the sword along.
        figure = std::make_unique<Figure>(owner->GetTransform());
        figure->container->CreateBody(Record("sword", 1, "Head1", "", "Sword"), true);
        sword = figure->container->weapon.Get();
        ASSERT_NE(sword, nullptr);
        // Stores names instead of pointers, which makes a failed comparison readable; a null hit
        // is recorded too and not dereferenced.
        figure->container->onAttackHit = [this](CharaActor* hit) { hits.push_back(hit ? hit->GetGameObject()->Name() : "null"); };
        // The sword is switched off before the first frame, so nothing is recorded until a test
        // switches it on.
        sword->Attack(false, {});
        h.Step();
    }
    // Moves the owner so that the sword's box (0.5 ahead) lies in what stands at x.
    void SwingTo(float x) {
        // A body at z 0.6 with radius 0.25 fills 0.35 to 0.85, inside the blade's 0.1 to 0.9, so
        // the same x is enough to touch. The frame that follows lets the physics report the
        // contact.
        owner->GetTransform()->SetPosition({x, 0, 0});
        h.Step();
    }
    CharaActor* owner = nullptr;
    // Held by pointer because a figure needs its parent at construction, and the owner exists only
    // once SetUp runs.
    std::unique_ptr<Figure> figure;
    WeaponContainer* sword = nullptr;
    std::vector<std::string> hits;
};

// The bodies stand 3 apart, so the sword touches one at a time. The friend is between the two
// enemies, and the exact list shows both that it is skipped and that each enemy is hit once.
TEST_F(SwordTest, ALiveSwordHitsEachOpponentItEntersAndNeverItsOwnSide) {
    Body("enemyA", false, {3, 0, 0.6f});
    Body("friend", true, {6, 0, 0.6f});
    Body("enemyB", false, {9, 0, 0.6f});
    sword->Attack(true, {0, 0, 1});
    EXPECT_TRUE(sword->active);
    EXPECT_TRUE(sword->collider->Enabled());
    for (float x : {3.0f, 6.0f, 9.0f}) {
        SwingTo(x);
        // A move of 1.5 clears the body, as the sword and the capsule reach only 0.1 and 0.25 to
        // the side. Each contact therefore starts as a new enter.
        SwingTo(x + 1.5f);   // out again
    }
    EXPECT_EQ(hits, (std::vector<std::string>{"enemyA", "enemyB"}));
}

// The sword is switched on first, so that the second call has something to undo. Two guards are
// checked: the disabled collider reports no contact, and the weapon itself ignores one that is
// reported.
TEST_F(SwordTest, ASwordSwitchedOffHitsNothing) {
    Body("enemy", false, {3, 0, 0.6f});
    sword->Attack(true, {0, 0, 1});
    sword->Attack(false, {0, 0, 1});
    EXPECT_FALSE(sword->collider->Enabled());
    SwingTo(3);
    // Even an enter reported while off is ignored.
    sword->_OnAttackHit(GameObject::Find("enemy")->GetComponent<Collider>());
    EXPECT_TRUE(hits.empty());
}

// An archer's weapon with a projectile template of the pool.
class ArrowTest : public FigureTest {
protected:
    void SetUp() override {
        // The function runs each time a copy is made and builds the whole projectile, with the
        // trigger and the observer it needs to notice a hit.
        Templates::Register("BattleTest/Arrow", [](Transform* parent) {
            GameObject* go = GameObject::Create("Arrow", parent);
            // Kinematic, so gravity does not bend the flight and the arrow moves only as its code
            // moves it.
            go->AddComponent<Rigidbody>()->isKinematic = true;
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(0.1f);
            go->AddComponent<CollisionObserver>();
            go->AddComponent<BalletContainer>();
            return go;
        });
        archer = Body("archer", true, {0, 0, 0});
        GameObject* bow = GameObject::Create("Bow", archer->GetTransform());
        bow->GetTransform()->SetLocalPosition({0, 0.8f, 0});
        weapon = bow->AddComponent<WeaponContainer>();
        weapon->Initialize(CharaModel::arrow, true, CharaObjectContainer::ArrowSpeed);
        weapon->SetArrowPrefab(Templates::Find("BattleTest/Arrow"));
        // Switches the weapon off from inside its own callback, so the weapon must be able to
        // handle that call while it is still reporting the hit. This call also makes the arrow
        // stick.
        weapon->onAttackHit = [this](CharaActor* hit) {
            hits.push_back(hit);
            weapon->Attack(false, {});   // the character stops the attack at a hit
        };
    }
    CharaActor* archer = nullptr;
    WeaponContainer* weapon = nullptr;
    std::vector<CharaActor*> hits;
};

// Follows one arrow through its full life: 1 s, then 2.9 s while still flying, then 3.05 s when it
// is back in the pool.
TEST_F(ArrowTest, AnArrowThatHitsNothingGoesBackToThePoolAfterThreeSeconds) {
    weapon->Attack(true, {0, 0, 1});
    BalletContainer* arrow = weapon->ballet.Get();
    ASSERT_NE(arrow, nullptr);
    // The direction, one unit along z, is multiplied by the speed of 15.
    EXPECT_EQ(arrow->moveDir, (Vector3{0, 0, 15}));
    h.Step(60);
    // After 60 frames, or one second, the arrow is 15 units away. The tolerance is a little more
    // than the 0.25 it covers in one frame.
    EXPECT_NEAR(arrow->GetTransform()->Position().z, 15, 0.3f);
    EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf());
    h.StepSeconds(1.9f);
    EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf()) << "before 3 s";
    h.StepSeconds(0.15f);
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf()) << "gone at 3 s";
    EXPECT_EQ(arrow->GetTransform()->Parent(), ObjectPool::Instance()->GetTransform());
    // The pool must have the arrow back before this shot, or it would have to make a second copy.
    weapon->Attack(true, {1, 0, 0});
    EXPECT_EQ(weapon->ballet.Get(), arrow) << "the pool hands the same copy out again";
}

TEST_F(ArrowTest, AStuckArrowRidesItsTargetForATenthOfASecond) {
    CharaActor* enemy = Body("enemy", false, {0, 0, 3});
    weapon->Attack(true, {0, 0, 1});
    BalletContainer* arrow = weapon->ballet.Get();
    // At 0.25 a frame the arrow needs about a dozen frames to reach an enemy 3 ahead, so 30 leaves
    // room.
    ASSERT_TRUE(h.StepUntil([&] { return !hits.empty(); }, 30));
    EXPECT_EQ(hits, std::vector<CharaActor*>{enemy});
    EXPECT_EQ(arrow->GetTransform()->Parent(), enemy->GetTransform()) << "stuck to what it hit";
    EXPECT_EQ(arrow->moveDir, Vector3::Zero());
    // Measured before the enemy moves. The enemy then goes 2 to the side, and an unchanged offset
    // shows that the arrow moved with it.
    const Vector3 offset = arrow->GetTransform()->Position() - enemy->GetTransform()->Position();
    enemy->GetTransform()->SetPosition({2, 0, 3});
    h.Step();
    EXPECT_EQ(arrow->GetTransform()->Position() - enemy->GetTransform()->Position(), offset) << "it rides along";
    // With the frame already run, this passes the tenth of a second after which a stuck arrow is
    // given back.
    h.StepSeconds(0.12f);
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf());
}

// Here the hit does not stop the attack, so the enemy can vanish between the hit and the moment
// the arrow is told to stick. The arrow then must not use the lost target: it stays under the
// pool, stops moving and is still given back after the usual time.
TEST_F(ArrowTest, StickingAfterTheTargetIsGoneLeavesTheArrowWhereItIs) {
    CharaActor* enemy = Body("enemy", false, {0, 0, 3});
    weapon->onAttackHit = [this](CharaActor* hit) { hits.push_back(hit); };   // not stopped at the hit
    weapon->Attack(true, {0, 0, 1});
    BalletContainer* arrow = weapon->ballet.Get();
    ASSERT_TRUE(h.StepUntil([&] { return !hits.empty(); }, 30));
    Destroy(enemy->GetGameObject());
    // The frame lets the destruction finish, so the weapon is switched off with the target really
    // gone.
    h.Step();
    weapon->Attack(false, {});
    EXPECT_EQ(arrow->GetTransform()->Parent(), ObjectPool::Instance()->GetTransform()) << "not re-parented";
    EXPECT_EQ(arrow->moveDir, Vector3::Zero());
    h.StepSeconds(0.12f);
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf());
}

// Without a template the shot leaves the projectile reference empty. Switching the attack off
// afterwards must cope with that, as there is no arrow to stop.
TEST_F(ArrowTest, ARangedWeaponWithoutATemplateFiresNothing) {
    weapon->SetArrowPrefab(nullptr);
    weapon->Attack(true, {0, 0, 1});
    EXPECT_EQ(weapon->ballet.Get(), nullptr);
    weapon->Attack(false, {});
}

}  // namespace
