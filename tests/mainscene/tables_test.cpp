// The stage's puzzle from the stage tables and the saved counters, with the
// packaged tables and records altered in memory where a case needs it.
#include <set>

#include "Client/Game/Model/Master/CrosswordMasters.h"
#include "Client/Game/Scene/Main/State/SceneInit.h"
#include "engine/core/random.h"
#include "tests/mainscene/mainscene_fixture.h"

namespace MainSceneTest {
namespace {

using Client::Game::Model::Master::CrosswordMasters;
using Client::Game::Model::Master::StageIndexMaster;
using Client::Game::Model::Master::StageMaster;
using Client::Game::Scene::Main::State::SceneInit;

class Tables : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        ASSERT_TRUE(Start());   // the start-up has loaded the tables
    }
    static Client::Game::Model::Master::StageIndexModel& Record(int stage) {
        return *CrosswordMasters::Get<StageIndexMaster>()->Get(stage);
    }
    static Client::Game::Model::Master::StageModel& BandOf999() {
        return *CrosswordMasters::Get<StageMaster>()->Get(999);
    }
};

TEST_F(Tables, StageRecordAndCounter) {
    struct Case {
        int wordCount;
        int cleared;   // the saved counter of that word count
        int index;
    };
    const Case cases[] = {
        {4, 230, 30},    // 230 mod 100
        {3, 0, 0},       // first start
        {3, -1, 99},     // a negative counter still gives a puzzle
        {14, 49, 49},    // the last of the 50 fourteen-word puzzles
        {14, 50, 0},
    };
    for (const Case& c : cases) {
        Record(5).word_count = c.wordCount;
        Record(5).blank_per = 40;
        Save("StringCount" + std::to_string(c.wordCount), c.cleared);
        const SceneInit::PuzzleChoice choice = SceneInit::ChoosePuzzle(5);
        EXPECT_EQ(choice.wordCount, c.wordCount) << c.cleared;
        EXPECT_EQ(choice.index, c.index) << c.wordCount << " words, counter " << c.cleared;
        EXPECT_FLOAT_EQ(choice.blankRate, 0.4f);
    }
}

TEST_F(Tables, PastTheTableTheBandOf999) {
    std::set<int> counts;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::InitState(seed);
        const SceneInit::PuzzleChoice choice = SceneInit::ChoosePuzzle(1001);
        counts.insert(choice.wordCount);
        EXPECT_GE(choice.blankRate, 0.75f - 1e-6f) << seed;
        EXPECT_LE(choice.blankRate, 0.85f + 1e-6f) << seed;
    }
    EXPECT_EQ(counts, (std::set<int>{13, 14}));

    // The scene plays such a stage.
    Save(Key::StageIndex, 1000);
    NewProcess();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Text("StageText"), "ステージ1001");
    EXPECT_GE(Controller()->GetWordQuestionNum(), 13);
}

TEST_F(Tables, UnusableRecordsAndBands) {
    // A word count the puzzles don't have: logged, the band of 999 serves it.
    Record(5).word_count = 15;
    SceneInit::PuzzleChoice choice = SceneInit::ChoosePuzzle(5);
    EXPECT_TRUE(log.Contains("word_count 15 outside 3-14"));
    EXPECT_GE(choice.wordCount, 13);

    Record(5).word_count = 2;
    choice = SceneInit::ChoosePuzzle(5);
    EXPECT_GE(choice.wordCount, 13);

    // A band without a positive weight: logged, three words at 50 %.
    Client::Game::Model::Master::StageModel& band = BandOf999();
    band.lot13 = 0;
    band.lot14 = 0;
    log.Clear();
    choice = SceneInit::ChoosePuzzle(1001);
    EXPECT_TRUE(log.Contains("no positive weight"));
    EXPECT_EQ(choice.wordCount, 3);
    EXPECT_FLOAT_EQ(choice.blankRate, 0.5f);
    EXPECT_EQ(choice.index, 0);

    // No band holds 999.
    band.max_stage = 998;
    log.Clear();
    choice = SceneInit::ChoosePuzzle(1001);
    EXPECT_TRUE(log.Contains("no stage band holds stage 999"));
    EXPECT_EQ(choice.wordCount, 3);
}

TEST_F(Tables, MenuWithoutItsScene) {
    // The survey scene does not exist: the puzzle stays.
    Scene()->OnTouchMenu();
    h.Step(60);
    EXPECT_TRUE(log.Contains("no scene named \"SorveyScene\""));
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "MainScene");
    // The stage map does.
    Scene()->OnClickMenu(0);
    h.Step(60);
    EXPECT_EQ(Engine::SceneLoader::ActiveScene().Name(), "StageSelectScene");
}

}  // namespace
}  // namespace MainSceneTest
