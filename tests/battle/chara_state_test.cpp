// The battle characters' states on the real stages: the steps of Init, the
// choice in Idle, reach, damage and death, the stage rule of IsDead, a
// record's next level, the walk from goal to the next stage, restarting,
// and targets that are gone or taken again.
#include <cmath>

#include "Client/Game/Containers/CharaObjectContainer.h"
#include "tests/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using Engine::Vector3;

// Adds real stages to the fixture, with the window at stage 1. Tests either call OnUpdate on one
// character to count its updates exactly, or use StepUntilState to let whole frames pass.
class Chara : public BattleFixture {
protected:
    void SetUp() override {
        // The base SetUp must come first, because it gives the stage controller the prefabs and
        // the surface that building a stage relies on.
        BattleFixture::SetUp();
        stages->SetCurrentStage(1);
    }
    // Runs the field's step until the character is in s (at most frames).
    bool StepUntilState(CharaActor* c, State s, int frames) {
        // Makes sure the field is stepped in each frame; otherwise the wait could run out with the
        // character never updated. The result is false if the state was not reached in time.
        Drive();
        return h.StepUntil([&] { return c->currentState == s; }, frames);
    }
};

// Updates are called by hand, so no frame passes and the count is exact. The first two leave the
// ally in Init, the third brings it to Idle, and the fourth makes the choice: AttackWalk on stage
// 1 with its enemies in place, NextWalk on stage 3 once it is emptied.
TEST_F(Chara, ANewAllyIsIdleOnItsThirdUpdateAndLeavesOnTheFourth) {
    struct Case {
        int stage;
        bool clearEnemies;
        State fourth;
    } cases[] = {{1, false, State::AttackWalk}, {3, true, State::NextWalk}};
    for (const Case& k : cases) {
        if (k.clearEnemies) ClearEnemies(k.stage);
        CharaActor* c = NewAlly(Ally("sword", 1), k.stage);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->currentState, State::Init);
        for (int update = 1; update <= 2; ++update) {
            c->OnUpdate();
            EXPECT_EQ(c->currentState, State::Init) << "update " << update;
        }
        c->OnUpdate();
        EXPECT_EQ(c->currentState, State::Idle) << "third update";
        EXPECT_TRUE(c->GetComponent<Engine::NavMeshAgent>()->Enabled());
        EXPECT_NE(c->agent->agent.Get(), nullptr) << "the walker took its agent";
        c->OnUpdate();
        EXPECT_EQ(c->currentState, k.fourth) << "stage " << k.stage;
    }
}

// The floor cell is the counter-case: both enemies reach EnemyIdle after three updates, and only
// the tile decides whether the agent is on.
TEST_F(Chara, AnEnemyOnATileThatIsNotWalkableNeverEnablesItsAgent) {
    struct Case {
        int cell;
        bool agent;
    } cases[] = {{84, false}, {82, true}};   // stage 2: a wall, a floor
    for (const Case& k : cases) {
        CharaActor* enemy = NewEnemy(*master->Get(1), 2, StageController::GetPosition(k.cell, 2));
        for (int i = 0; i < 3; ++i) enemy->OnUpdate();
        EXPECT_EQ(enemy->currentState, State::EnemyIdle) << k.cell;
        EXPECT_EQ(enemy->GetComponent<Engine::NavMeshAgent>()->Enabled(), k.agent) << k.cell;
    }
}

// The record's attack_length is in tenths of a world unit, so 15 means 1.5. At 1.6 the ally keeps
// walking, and at exactly 1.5 it attacks, so the limit itself is within reach.
TEST_F(Chara, AnAttackerWithReachFifteenAttacksFromOneAndAHalf) {
    const CharaModel& sword = Ally("sword", 1);
    ASSERT_EQ(sword.attack_length, 15);
    CharaActor* enemy = NewEnemy(*master->Get(1), 99, {0, 0, 0});
    CharaActor* ally = NewAlly(sword, 99, {-1.6f, 0, 0});
    for (int i = 0; i < 3; ++i) ally->OnUpdate();
    ally->SetTargetEnemy(enemy);
    ally->ChangeState(State::AttackWalk);
    ally->OnUpdate();
    EXPECT_EQ(ally->currentState, State::AttackWalk) << "1.6 away";
    // The ally is moved by hand and no frame runs in between, so the distance is exact at the next
    // update.
    ally->GetTransform()->SetPosition({-1.5f, 0, 0});
    ally->OnUpdate();
    EXPECT_EQ(ally->currentState, State::Attack) << "1.5 away";
}

// From 30, a hit of 12 leaves 18, and a hit of 1000 stops at 0 instead of going to -982. The gauge
// is told the remaining points together with the record's full value, not the 30 set here.
TEST_F(Chara, DamageStopsAtZeroAndTellsTheGaugeZeroOfTheRecordsHp) {
    CharaActor* c = NewAlly(Ally("arrow", 2), 99, {0, 0, 0});
    std::vector<std::pair<int, int>> told;
    c->onUpdateHP = [&](int hp, int max) { told.emplace_back(hp, max); };
    // Writing the field directly does not call the callback, which is why only the two hits are in
    // the list.
    c->currentHP = 30;
    c->AddDamage(12);
    c->AddDamage(1000);
    EXPECT_EQ(c->currentHP, 0);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{18, c->charaModel.hp}, {0, c->charaModel.hp}}));
}

// The hit points stay at 0 and the window at stage 1, so only the character's stage changes the
// answer: 0 and 1 count as dead, 2 and 7 do not.
TEST_F(Chara, NoHitPointsCountsAsDeadOnlyUpToTheWindowsStage) {
    CharaActor* c = NewAlly(Ally("sword", 1), 1);
    c->currentHP = 0;
    struct Case {
        int stage;
        bool dead;
    } cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
    for (const Case& k : cases) {
        c->currentStageIndex = k.stage;
        EXPECT_EQ(c->IsDead(), k.dead) << "stage " << k.stage << ", window at " << stages->currentStageIndex;
    }
}

TEST_F(Chara, AfterTheNextLevelsRecordHitsDealItsPower) {
    const CharaModel& one = Ally("sword", 1);
    const CharaModel& two = Ally("sword", 2);
    // With equal powers the test could not tell which level's record dealt the second hit.
    ASSERT_NE(one.power, two.power);
    CharaActor* ally = NewAlly(one, 99, {0, 0, 0});
    CharaActor* enemy = NewEnemy(*master->Get(1), 99, {1, 0, 0});
    // High enough that neither hit reaches zero, where the loss would be cut short and the
    // subtraction below would not hold.
    enemy->currentHP = 10000;
    // The figure is fetched once and used on both sides of UpdateModel, so its hit callback must
    // survive the rebuild and read the power at the time of the hit.
    auto* figure = ally->charaContainer();
    figure->onAttackHit(enemy);
    EXPECT_EQ(enemy->currentHP, 10000 - one.power);
    ally->UpdateModel(two);
    figure->onAttackHit(enemy);
    EXPECT_EQ(enemy->currentHP, 10000 - one.power - two.power);
    // The figure was rebuilt for the new level: the trunk takes level 2's colour.
    auto* trunk = ally->GetGameObject()->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
    EXPECT_EQ(trunk->GetMaterial()->Color(), Client::Game::Containers::CharaObjectContainer::LevelColor(2));
}

// Follows the walk frame by frame, because the end state alone would not show whether the ally
// passed the goal or changed its stage too early.
TEST_F(Chara, WithNoEnemyLeftAnAllyWalksToTheGoalThenTheNextStartAndOnlyThenBelongsToTheNextStage) {
    ClearEnemies(3);
    CharaActor* c = NewAlly(Ally("sword", 1), 3);
    Vector3 goal, nextStart;
    ASSERT_TRUE(stages->GoalPosition(3, goal));
    ASSERT_TRUE(stages->StartPosition(4, nextStart));
    // A start value far above the limit of 1, so the check passes only if the ally really came
    // near the goal.
    float nearestGoal = 100;
    bool stageBeforeStart = true;
    Drive();
    // Can be set only after Drive() has created the driver. It refers to locals of this test, so
    // it must not run once the test has returned.
    driver->afterStep = [&] {
        const Vector3 p = c->GetTransform()->Position();
        nearestGoal = std::min(nearestGoal, (p - goal).Magnitude());
        // The flag is never set back: one frame in stage 4 at a distance of 1 or more from its
        // start is enough to fail the test.
        if (c->currentStageIndex == 4 && (p - nextStart).SqrMagnitude() >= 1) stageBeforeStart = false;
    };
    // 1200 frames, which is 20 seconds at 60 frames a second.
    ASSERT_TRUE(h.StepUntil([&] { return c->currentStageIndex == 4; }, 60 * 20)) << "state " << static_cast<int>(c->currentState);
    EXPECT_LT(nearestGoal, 1.0f) << "it passed the goal";
    EXPECT_TRUE(stageBeforeStart) << "it joined stage 4 at its start";
    EXPECT_EQ(c->currentState, State::Idle);
    EXPECT_EQ(c->step, 1) << "it looks for enemies at once";
}

// With no stage to go on to, the ally returns to Idle with step 0, unlike the step 1 it has after
// joining a next stage, and its stage index stays at 10.
TEST_F(Chara, AtTheLastStageAnAllyWaitsAtTheGoalInIdle) {
    ClearEnemies(10);
    CharaActor* c = NewAlly(Ally("sword", 1), 10);
    Vector3 goal;
    ASSERT_TRUE(stages->GoalPosition(10, goal));
    // NextWalk has to be awaited first; the ally also passes through Idle right after Init, and
    // the second wait could end there.
    ASSERT_TRUE(StepUntilState(c, State::NextWalk, 10));
    ASSERT_TRUE(StepUntilState(c, State::Idle, 60 * 10));
    EXPECT_EQ(c->step, 0);
    EXPECT_EQ(c->currentStageIndex, 10);
    EXPECT_LT((c->GetTransform()->Position() - goal).Magnitude(), 1.0f);
}

TEST_F(Chara, AKilledAllyRestartsAtTheStartWithFullHpAfterHalfASecondAndCanBeHitAgain) {
    ClearEnemies(2);
    CharaActor* c = NewAlly(Ally("spear", 1), 2, StageController::GetPosition(80, 2));
    // Lets Init finish, so that the state forced below is not overwritten by the setup steps.
    ASSERT_TRUE(StepUntilState(c, State::Idle, 10));
    c->ChangeState(State::AttackWalk);   // no target: stays until its own death
    c->AddDamage(100000);
    ASSERT_TRUE(StepUntilState(c, State::Dead, 3));
    // The collider is off while the character is dead and must be back on at the restart, or
    // nothing could hit it again.
    EXPECT_FALSE(c->collision->collider()->Enabled());
    ASSERT_TRUE(StepUntilState(c, State::ReStart, 120)) << "after the dead animation";
    Vector3 start;
    ASSERT_TRUE(stages->StartPosition(2, start));
    EXPECT_LT((c->GetTransform()->Position() - start).Magnitude(), 0.05f);
    EXPECT_TRUE(c->collision->collider()->Enabled());
    EXPECT_TRUE(c->collision->Enabled());
    // Together with the next step this brackets the half second: after 0.4 s it still waits, after
    // 0.55 s it is idle.
    h.StepSeconds(0.4f);
    EXPECT_EQ(c->currentState, State::ReStart);
    h.StepSeconds(0.15f);
    EXPECT_EQ(c->currentState, State::Idle);
    EXPECT_EQ(c->currentHP, c->charaModel.hp);
    EXPECT_EQ(c->step, 0) << "waits until woken";
}

// The pool hands out the same object again, so the ally's old pointer equals the new enemy's.
// TargetEnemy must therefore tell the two lives apart by something other than the address, or the
// ally would go on chasing a character it never chose.
TEST_F(Chara, ATargetGivenBackAndTakenAgainCountsAsDead) {
    // Stage 0: the field's step leaves the window where it is.
    CharaActor* enemy = NewEnemy(*master->Get(1), 0, {3, 0, 0});
    CharaActor* ally = NewAlly(Ally("sword", 1), 0, {0, 0, 0});
    for (int i = 0; i < 3; ++i) ally->OnUpdate();
    ally->SetTargetEnemy(enemy);
    ally->ChangeState(State::AttackWalk);
    ally->OnUpdate();
    EXPECT_EQ(ally->currentState, State::AttackWalk);
    field->DeleteChara(enemy->uniqId);
    // The deletion takes effect in the field's step, so without it the next enemy could not be the
    // same object.
    field->OnUpdate();
    CharaActor* reused = NewEnemy(*master->Get(1), 0, {3, 0, 0});
    ASSERT_EQ(reused, enemy) << "the same copy, a new life";
    EXPECT_EQ(ally->TargetEnemy(), nullptr);
    ally->OnUpdate();
    EXPECT_EQ(ally->currentState, State::Idle);
}

}  // namespace
}  // namespace BattleTest
