// The stage row and the field: windows of built stages, the composed maps'
// enemies, walls and holes, cells and positions, the nearest opponent, HP
// gauges, and what pooled stages and characters carry into their next use.
#include <algorithm>
#include <set>

#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "tests/battle/battle_fixture.h"

namespace BattleTest {
namespace {

using Engine::Vector3;

// Probes one stage below the row and two above it, so a stage built outside 1 to 10 turns up in
// the set and fails the comparison with Range.
std::set<int> Built(StageController* stages) {
    std::set<int> built;
    for (int s = -1; s <= 12; ++s)
        if (stages->GetStageContainer(s)) built.insert(s);
    return built;
}

// Both ends are included; a low above high gives the empty set.
std::set<int> Range(int low, int high) {
    std::set<int> r;
    for (int s = low; s <= high; ++s) r.insert(s);
    return r;
}

class StageRow : public BattleFixture {};

TEST_F(StageRow, WindowsReachStageTenAndDropStagesBelowTheCurrentMinusTwo) {
    stages->SetCurrentStage(1);
    EXPECT_EQ(Built(stages), Range(1, 10));
    // Taken by copy: the next SetCurrentStage empties stageEnemyList[1], and a reference would
    // leave the loop over stageOne with nothing to check.
    const std::vector<StageController::EnemyEntry> stageOne = stages->stageEnemyList[1];
    ASSERT_EQ(stageOne.size(), 4u);

    // The lower end is 5 - 2 = 3. For stage 1 the same sum gives -1, and the window starts at 1
    // instead.
    stages->SetCurrentStage(5);
    EXPECT_EQ(Built(stages), Range(3, 10));
    EXPECT_TRUE(stages->stageEnemyList[1].empty());
    EXPECT_TRUE(stages->stageEnemyList[2].empty());
    for (const auto& e : stageOne) EXPECT_TRUE(e.actor->IsDestory()) << "stage 1's enemies asked to go";
    // Leaving the window only flags the enemies; the field's update is what takes them off its
    // list. Eight stages of two enemies leave 16.
    field->OnUpdate();
    EXPECT_EQ(field->enemyCharaList.size(), 16u) << "two on each of stages 3 to 10";

    // Going back rebuilds stages 1 and 2. Four entries again, not eight, show that the list was
    // refilled rather than appended to.
    stages->SetCurrentStage(0);
    EXPECT_EQ(Built(stages), Range(1, 10)) << "0 keeps 1 to 10";
    EXPECT_EQ(stages->stageEnemyList[1].size(), 4u);
}

TEST_F(StageRow, StageOneHasFourEnemiesByCellAndTheOthersTwo) {
    stages->SetCurrentStage(1);
    for (int s = 1; s <= 10; ++s) {
        std::vector<std::pair<int, int>> found;   // (cell, record id)
        for (const auto& e : stages->stageEnemyList[s]) {
            ASSERT_NE(e.actor.Get(), nullptr);
            EXPECT_FALSE(e.actor->ally);
            EXPECT_EQ(e.actor->currentStageIndex, s);
            found.emplace_back(stages->GetIndex(e.actor->GetPosition()), e.actor->charaModel.id);
        }
        // Sorting by cell makes the comparison independent of the order in which the enemies were
        // created.
        std::sort(found.begin(), found.end());
        // Cells run 13 to a row, so 78 = 6 * 13 + 0 and 90 = 6 * 13 + 12 are the two ends of row
        // 6, while 161 and 163 are columns 5 and 7 of row 12.
        const std::vector<std::pair<int, int>> expected =
            s == 1 ? std::vector<std::pair<int, int>>{{78, 32}, {90, 32}, {161, 1}, {163, 1}}
                   : std::vector<std::pair<int, int>>{{161, 1}, {163, 1}};
        EXPECT_EQ(found, expected) << "stage " << s;
    }
    // The enemy of cell 161 on stage 3: row 12, column 5.
    EXPECT_EQ(stages->stageEnemyList[3][0].actor->GetPosition(), (Vector3{51, 0, -1}));
}

TEST_F(StageRow, CellsPositionsAndTilesConvertBothWaysAndOffTheBuiltStagesAnswerNone) {
    stages->SetCurrentStage(1);
    // Stages lie 15 units apart in x and cells are centred on the stage: row 12 gives x = 3 * 15 +
    // 12 - 6 = 51, column 5 gives z = 5 - 6 = -1.
    EXPECT_EQ(stages->GetIndex({51, 0, -1}), 161);
    EXPECT_EQ(StageController::GetStageIndex({51, 0, -1}), 3);
    EXPECT_EQ(StageController::GetPosition(161, 3), (Vector3{51, 0, -1}));
    EXPECT_EQ(StageController::GetPosition(6, -1), (Vector3{-6, 0, 0})) << "-1: no stage offset";
    ASSERT_NE(stages->GetTile({51, 0, -1}), nullptr);
    EXPECT_EQ(stages->GetTile({51, 0, -1}), stages->GetTile(161, 3));

    // In turn: before the row, stage 11's centre, just past either side edge (the outer cells end
    // at z = 6.5 and -6.5), stage 0's centre, and the gap before stage 1, whose first row is
    // centred at x = 9.
    const Vector3 off[] = {{-30, 0, 0}, {165, 0, 0}, {51, 0, 6.6f}, {51, 0, -6.6f}, {0, 0, 0}, {7.6f, 0, 0}};
    for (const Vector3& p : off) {
        EXPECT_EQ(stages->GetIndex(p), -1) << p.x << ", " << p.z;
        EXPECT_EQ(stages->GetTile(p), nullptr) << p.x << ", " << p.z;
    }
    EXPECT_EQ(stages->GetTile(6, 11), nullptr);
    // A stage has 13 * 13 = 169 cells, so 168 is the last index and 169 is refused even on a built
    // stage.
    EXPECT_EQ(stages->GetTile(169, 3), nullptr);
    stages->SetCurrentStage(5);
    EXPECT_EQ(stages->GetTile(6, 1), nullptr) << "stage 1 left the window";
    EXPECT_EQ(stages->GetIndex({15, 0, 0}), -1);
}

TEST_F(StageRow, StageTwoWallsStandAtHalfHeightAndAreNotWalkableStageOneHolesHaveNoBlock) {
    stages->SetCurrentStage(1);
    // Matches children by local x and z only, leaving the height to be reported. The count exposes
    // doubled blocks as well as absent ones; with no match the height stays at -99. Walkway
    // children are skipped so that they can't pass for blocks.
    auto blocksAt = [](Engine::Transform* stage, Vector3 local) {
        int n = 0;
        float y = -99;
        for (int i = 0; i < stage->ChildCount(); ++i) {
            Engine::Transform* c = stage->GetChild(i);
            const Vector3 p = c->LocalPosition();
            if (c->GetGameObject()->Name() == "Walkway" || std::fabs(p.x - local.x) > 1e-4f || std::fabs(p.z - local.z) > 1e-4f) continue;
            ++n;
            y = p.y;
        }
        return std::pair<int, float>{n, y};
    };
    Engine::Transform* two = stages->GetStageContainer(2)->GetTransform();
    for (int cell : {83, 84, 85}) {
        // Stage -1 adds no offset, which makes the position comparable with the children's local
        // positions.
        const auto [n, y] = blocksAt(two, StageController::GetPosition(cell, -1));
        EXPECT_EQ(n, 1) << cell;
        EXPECT_FLOAT_EQ(y, 0.5f) << cell;
        ASSERT_NE(stages->GetTile(cell, 2), nullptr);
        EXPECT_FALSE(stages->GetTile(cell, 2)->isMove) << cell;
    }
    // The neighbour in the same row is the contrast: ordinary floor lies at -0.5, one unit below
    // the walls.
    EXPECT_TRUE(stages->GetTile(82, 2)->isMove);
    EXPECT_FLOAT_EQ(blocksAt(two, StageController::GetPosition(82, -1)).second, -0.5f);
    Engine::Transform* one = stages->GetStageContainer(1)->GetTransform();
    for (int cell : {65, 66, 76, 77, 79, 89, 91, 92, 102, 103})
        EXPECT_EQ(blocksAt(one, StageController::GetPosition(cell, -1)).first, 0) << cell;
    // 169 cells less the ten holes listed above.
    EXPECT_EQ(stages->GetStageContainer(1)->BlockCount(), 159u);
    // A hole lacks a block but still has a tile, so callers must look at isMove and not just test
    // for null.
    EXPECT_FALSE(stages->GetTile(77, 1)->isMove) << "a hole";
}

TEST_F(StageRow, ReusedStagesCarryOnlyTheirOwnBlocks) {
    stages->SetCurrentStage(1);
    // Each round drops stages 1 and 2 and builds them again, so blocks left over from an earlier
    // use would pile up.
    for (int round = 0; round < 3; ++round) {
        stages->SetCurrentStage(5);
        stages->SetCurrentStage(0);
    }
    for (int s = 1; s <= 10; ++s) {
        auto* stage = stages->GetStageContainer(s);
        EXPECT_LE(stage->BlockCount(), 169u) << s;
        EXPECT_LE(stage->GetTransform()->ChildCount(), 169 + 3) << s;
    }
    // The upper bound would let up to ten stray blocks through on stage 1; the exact count does
    // not.
    EXPECT_EQ(stages->GetStageContainer(1)->BlockCount(), 159u);
}

class Field : public BattleFixture {};

TEST_F(Field, TheNearestOpponentTakesTheLaterOfATieAndNothingBeyondOneHundredUnits) {
    // Stage 0: no window has passed it, so no hit points means dead there.
    const CharaModel& sword = Ally("sword", 1);
    CharaActor* self = NewAlly(sword, 0, {0, 0, 0});
    CharaActor* first = NewEnemy(*master->Get(1), 0, {5, 0, 0});
    CharaActor* second = NewEnemy(*master->Get(1), 0, {-5, 0, 0});
    NewEnemy(*master->Get(1), 7, {1, 0, 0});   // nearer, another stage
    // Both enemies are 5 units away, so only their order in the list decides.
    EXPECT_EQ(field->GetNearActor(self, true, false), second) << "a tie: the later one";
    first->GetTransform()->SetPosition({0, 0, 2});
    EXPECT_EQ(field->GetNearActor(self, true, false), first);
    first->currentHP = 0;
    EXPECT_EQ(field->GetNearActor(self, true, false), second) << "the dead one is skipped";
    // The searcher itself is on the ally side, so this also shows that it never finds itself.
    EXPECT_EQ(field->GetNearActor(self, false, false), nullptr) << "no other ally";

    // The other enemy on this stage is dead by now, which leaves the distance limit alone to
    // decide.
    second->GetTransform()->SetPosition({101, 0, 0});
    EXPECT_EQ(field->GetNearActor(self, true, false), nullptr);
    second->GetTransform()->SetPosition({99.9f, 0, 0});
    EXPECT_EQ(field->GetNearActor(self, true, false), second);
    // An enemy looking for allies with opponent true.
    EXPECT_EQ(field->GetNearActor(second, true, false), self);
}

TEST_F(Field, TheGaugeShowsHitPointsOverTheRecordsAndZeroWithoutMaxima) {
    // A copy, so that the changed maximum stays out of the shared record.
    CharaModel model = Ally("spear", 1);
    model.hp = 200;
    CharaActor* c = NewAlly(model, 99, {0, 0, 0});
    auto* gauge = c->gauge.Get();
    ASSERT_NE(gauge, nullptr);
    c->currentHP = 200;
    // 200 - 150 = 50, and 50 / 200 fills a quarter of the bar. The next hit exceeds what is left
    // and HP stops at 0.
    c->AddDamage(150);
    EXPECT_FLOAT_EQ(gauge->barImage->LocalScale().x, 0.25f);
    c->AddDamage(500);
    EXPECT_EQ(c->currentHP, 0);
    EXPECT_FLOAT_EQ(gauge->barImage->LocalScale().x, 0);
    struct Case {
        int hp, max;
        float fill;
    } cases[] = {{50, 200, 0.25f}, {1, 3, 1.0f / 3}, {5, 0, 0}, {5, -4, 0}, {0, 10, 0}};
    // A maximum of zero or less gives an empty gauge instead of a division by zero or a negative
    // scale.
    for (const Case& k : cases) EXPECT_FLOAT_EQ(FieldController::GaugeFill(k.hp, k.max), k.fill) << k.hp << "/" << k.max;
}

TEST_F(Field, AReusedCharacterHasExactlyOneGaugeAndStageListsNameOnlyTheirOwnEnemies) {
    stages->SetCurrentStage(1);
    // ChildCount includes inactive children, so pooled gauges are counted too.
    const std::size_t gaugesAtStart = gaugeRoot->GetTransform()->ChildCount();
    const StageController::EnemyEntry gone = stages->stageEnemyList[1][0];
    field->DeleteChara(gone.uniqId);
    field->OnUpdate();
    EXPECT_FALSE(gone.actor->GetGameObject()->ActiveSelf()) << "given back";

    // The pool hands the same copy to a new ally: a new id, one gauge.
    CharaActor* ally = NewAlly(Ally("sword", 1), 1);
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally, gone.actor.Get());
    // The pointer is the same as before, so only the id tells the new character from the old one.
    EXPECT_NE(ally->uniqId, gone.uniqId);
    int activeGauges = 0;
    for (int i = 0; i < gaugeRoot->GetTransform()->ChildCount(); ++i)
        activeGauges += gaugeRoot->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(activeGauges, static_cast<int>(field->enemyCharaList.size() + field->selfCharaList.size()));
    EXPECT_EQ(static_cast<std::size_t>(gaugeRoot->GetTransform()->ChildCount()), gaugesAtStart)
        << "the given-back gauge was taken again";

    // Stage 1 leaves the window: its list still names the old id, so the new ally stays.
    stages->SetCurrentStage(5);
    EXPECT_FALSE(ally->IsDestory());
    // Removals happen in the update, so the ally's survival is proved only after one has run.
    field->OnUpdate();
    EXPECT_EQ(field->GetActor(ally->uniqId, true), ally);
}

TEST_F(Field, CharactersCreatedOrDeletedDuringTheStepDoNotBreakIt) {
    CharaActor* a = NewAlly(Ally("sword", 1), 99, {0, 0, 0});
    CharaActor* b = NewAlly(Ally("sword", 1), 99, {1, 0, 0});
    int created = 0;
    // A state that, for a, deletes b and creates two more allies.
    class Meddler : public Client::Framework::Actors::BaseFSM {
    public:
        std::function<void(Client::Framework::Actors::Base3DActor*)> act;
        void OnUpdate(Client::Framework::Actors::Base3DActor* self) override { act(self); }
    };
    auto meddler = std::make_shared<Meddler>();
    meddler->act = [&](Client::Framework::Actors::Base3DActor* self) {
        // b runs the same state, if it is updated at all; without this check it would delete and
        // create as well.
        if (self != a) return;
        // Runs while the field is stepping through its characters, so both the removal and the
        // additions reach the list in mid-step.
        field->DeleteChara(b->uniqId);
        for (int i = 0; i < 2; ++i) created += NewAlly(Ally("spear", 1), 99, {2, 0, 0}) ? 1 : 0;
    };
    a->state = meddler;
    b->state = meddler;
    field->OnUpdate();
    EXPECT_EQ(created, 2);
    // 2 - 1 + 2 = 3.
    EXPECT_EQ(field->selfCharaList.size(), 3u) << "b given back, two added";
    EXPECT_EQ(field->GetActor(b->uniqId), nullptr);
}

}  // namespace
}  // namespace BattleTest
