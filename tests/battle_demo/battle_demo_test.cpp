// The debug scene BattleDemo played by its buttons: one ally of each weapon
// added and the offscreen picture checked by pixels; two archers and two
// swordsmen playing stage 1 through. Each test loads the scene afresh with
// the character table loaded by the scene itself.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Client/Framework/Dao/Heap.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/FieldController.h"
#include "Client/Game/Controllers/StageController.h"
#include "Client/Scenes/BattleDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/offscreen_shot.h"

namespace {

using Client::Game::Controllers::CharaActor;
using Client::Game::Controllers::FieldController;
using Client::Game::Controllers::StageController;
using Client::Scenes::BattleDemo;
using State = CharaActor::State;

Engine::Vector2 ButtonCentre(int i) { return {20 + 155.0f * static_cast<float>(i) + 70, 80}; }

class BattleDemoScene : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* source = std::getenv("KANAGRID_SOURCE_DIR")) Engine::Application::SetDataPath(source);
        Engine::Prefs::UseMemory();
        Client::Framework::Dao::Heap::Instance()->data.erase("CharaMaster");   // no table left by an earlier test
        Client::Scenes::RegisterAll();
        ASSERT_TRUE(h.LoadScene("BattleDemo"));
        demo = Engine::FindObjectOfType<BattleDemo>();
        ASSERT_NE(demo, nullptr);
        h.Step(2);
    }
    void TearDown() override { Client::Framework::Dao::Heap::Instance()->data.erase("CharaMaster"); }

    // Frames are drawn only where a test installs the offscreen target.
    Engine::Testing::Harness h;
    BattleDemo* demo = nullptr;
};

TEST_F(BattleDemoScene, ThePictureShowsBlocksLevelTintsAndGauges) {
    Testing::Offscreen screen;
    for (int button : {0, 1, 2, 3}) h.Tap(ButtonCentre(button));
    ASSERT_EQ(FieldController::Instance()->selfCharaList.size(), 4u) << "one ally per tap";
    h.Step(90);
    screen.Keep("battle_demo.png");
    const Engine::Texture& image = screen.Image();
    const Engine::Rect all{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    auto near = [](Engine::Color32 p, int r, int g, int b, int tolerance) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    };
    // Floor blocks: greenish, lit or in shade (green above red and blue).
    const int floor = Testing::CountPixels(image, all, [](Engine::Color32 p) { return p.g > p.r + 15 && p.g > p.b + 15 && p.g > 60 && p.g < 230; });
    EXPECT_GT(floor, 20000) << "the stage's blocks";
    // Level-1 trunks (1, 0, 0.5): red with some blue, no green.
    const int tint = Testing::CountPixels(image, all, [](Engine::Color32 p) { return p.r > 90 && p.g < 40 && p.b > 25 && p.b < p.r; });
    EXPECT_GT(tint, 30) << "the level tint";
    // Gauge bars: bright green UI.
    const int gauge = Testing::CountPixels(image, all, [&](Engine::Color32 p) { return near(p, 77, 230, 77, 12); });
    EXPECT_GT(gauge, 100) << "HP gauges";
}


// Two archers and two swordsmen, tapped in: stage 1 is cleared (its two
// cut-off spear enemies by the archers), the window moves to stage 2 and
// every ally walks over to it; an ally killed on the way comes back at its
// stage's start. Two minutes of game time at most; it ends once all is seen.
TEST_F(BattleDemoScene, ArchersAndSwordsmenClearStageOneAndCrossToStageTwo) {
    for (int button : {2, 2, 0, 0}) h.Tap(ButtonCentre(button));
    FieldController* field = FieldController::Instance();
    StageController* stages = StageController::Instance();
    ASSERT_EQ(field->selfCharaList.size(), 4u);
    std::vector<int> stageOne;
    for (const auto& e : stages->stageEnemyList[1]) stageOne.push_back(e.uniqId);
    ASSERT_EQ(stageOne.size(), 4u);

    auto stageOneLeft = [&] {
        int n = 0;
        for (int id : stageOne) n += field->GetActor(id) ? 1 : 0;
        return n;
    };
    auto allOnStageTwo = [&] {
        for (const auto& ref : field->selfCharaList)
            if (const CharaActor* c = ref.Get(); !c || c->currentStageIndex < 2) return false;
        return true;
    };
    bool toldStageTwo = false;
    bool restartedAtStart = false;
    int frames = 0;
    for (; frames < 120 * 60; ++frames) {
        h.Step();
        toldStageTwo = toldStageTwo || demo->lastUpdatedStage == 2;
        for (const auto& ref : field->selfCharaList) {
            const CharaActor* c = ref.Get();
            Engine::Vector3 start;
            if (c && c->currentState == State::ReStart && stages->StartPosition(c->currentStageIndex, start)) {
                const Engine::Vector3 p = c->GetTransform()->Position();
                restartedAtStart = restartedAtStart || std::hypot(p.x - start.x, p.z - start.z) < 0.01f;
            }
        }
        if (stageOneLeft() == 0 && toldStageTwo && allOnStageTwo() && restartedAtStart) break;
    }
    EXPECT_EQ(stageOneLeft(), 0) << "stage 1's enemies are gone";
    EXPECT_TRUE(toldStageTwo) << "onUpdateStage(2) ran";
    EXPECT_TRUE(restartedAtStart) << "a killed ally came back at its stage's start";
    for (const auto& ref : field->selfCharaList) {
        const CharaActor* c = ref.Get();
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->currentStageIndex, 2) << "ally " << c->uniqId << " belongs to stage 2 or beyond";
        EXPECT_EQ(StageController::GetStageIndex(c->GetTransform()->Position()), c->currentStageIndex)
            << "ally " << c->uniqId << " stands on its stage";
    }
    RecordProperty("seconds", frames / 60);
}

}  // namespace

#endif  // KANAGRID_DEBUG
