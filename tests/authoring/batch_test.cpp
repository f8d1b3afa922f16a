// Batches of the authoring scene: what they store and in which order, the
// retry rounds of a word count that never succeeds, Cancel and the resumed
// batch, and the spent batch task.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Game/Word/QuestionWordData.h"
#include "tests/authoring/authoring_fixture.h"

namespace AuthoringTest {
namespace {

using Client::Game::Word::QuestionWordData;
using Names = std::vector<std::string>;

class Batch : public AuthoringFixture {};

TEST_F(Batch, StoresEveryPuzzleInOrderReplacingAStoredOne) {
    const std::string planted = R"({"questionDatas":[],"crossWordData":[]})";
    data.Replace("WordData/question5_1.json", planted);
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);

    Create(scene, 5, 6, "3");
    EXPECT_FALSE(scene->inCreating) << "the generator completes inside its call";
    EXPECT_EQ(data.Stored(), (Names{"question5_0.json", "question5_1.json", "question5_2.json", "question6_0.json",
                                    "question6_1.json", "question6_2.json"}));
    std::vector<std::string> completed;
    for (const auto& line : log.Lines())
        if (line.text.rfind("Completed : ", 0) == 0) completed.push_back(line.text);
    EXPECT_EQ(completed, (Names{"Completed : question5_0", "Completed : question5_1", "Completed : question5_2",
                                "Completed : question6_0", "Completed : question6_1", "Completed : question6_2"}));
    EXPECT_NE(ReadAll(data.WordData() / "question5_1.json"), planted);
    for (int w : {5, 6}) {
        for (int n = 0; n < 3; ++n) {
            const auto asset = QuestionWordData::Load(QuestionWordData::FileName(w, n));
            ASSERT_TRUE(asset) << w << "_" << n;
            EXPECT_EQ(asset->questionDatas.size(), static_cast<std::size_t>(w));
        }
    }
}

TEST_F(Batch, MinimumAboveMaximumStoresNothing) {
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    Create(scene, 7, 5, "3");
    EXPECT_FALSE(scene->inCreating);
    EXPECT_TRUE(data.Stored().empty());
}

TEST_F(Batch, CountsThatDoNotReadStartNothing) {
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    for (const char* text : {"", "x", "12abc", " 5", "3 "}) {
        SCOPED_TRACE(text);
        Create(scene, 3, 3, text);
        EXPECT_FALSE(scene->inCreating);
        EXPECT_EQ(scene->createCoroutine.state, CreateQuestionScene::BatchTask::State::Made);
        EXPECT_EQ(scene->requestNumQuestion, 0);
    }
    EXPECT_TRUE(data.Stored().empty());
}

// With a table that can chain five words but never six, the six-word puzzle
// is retried round after round, a frame apart.
TEST_F(Batch, AWordCountThatNeverSucceedsKeepsFramesRunningUntilCancelAndTheBatchGoesOnFromThere) {
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    UseWordTable(ChainReadings(5));
    Create(scene, 5, 6, "2");
    ASSERT_TRUE(scene->inCreating);
    EXPECT_EQ(scene->wordCount, 6);
    const int rounds = scene->failedRounds;
    h.Step(5);
    EXPECT_TRUE(scene->inCreating);
    EXPECT_GE(scene->failedRounds, rounds + 4) << "one round a frame";
    EXPECT_EQ(data.Stored(), (Names{"question5_0.json", "question5_1.json"}));

    scene->OnClickCancelButton();
    EXPECT_TRUE(log.Contains("CreateQuestion is Canceled"));
    EXPECT_FALSE(scene->inCreating);
    const int roundsAtCancel = scene->failedRounds;
    h.Step(3);
    EXPECT_EQ(scene->failedRounds, roundsAtCancel) << "the stopped batch runs no more rounds";

    // Parameters read anew (a lower minimum, three puzzles); the batch goes on
    // at six words, index 0, with a table that can make them.
    UseWordTable(ChainReadings(6));
    Create(scene, 3, 6, "3");
    for (int i = 0; i < 600 && scene->inCreating; ++i) h.Step();
    EXPECT_FALSE(scene->inCreating);
    EXPECT_EQ(scene->requestNumQuestion, 3);
    EXPECT_EQ(data.Stored(), (Names{"question5_0.json", "question5_1.json", "question6_0.json", "question6_1.json",
                                    "question6_2.json"}));

    // A batch that ran to its end: Create starts nothing until the scene loads again.
    Create(scene, 3, 3, "1");
    EXPECT_FALSE(scene->inCreating);
    EXPECT_EQ(data.Stored().size(), 5u);
    scene = Load();
    ASSERT_NE(scene, nullptr);
    Create(scene, 3, 3, "1");
    EXPECT_EQ(data.Stored().front(), "question3_0.json");
}

TEST_F(Batch, ACancelledBatchIsMarkedRunningAgainWhenItGoesOn) {
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    UseWordTable(ChainReadings(5));
    Create(scene, 6, 6, "1");
    ASSERT_TRUE(scene->inCreating);
    scene->OnClickCancelButton();
    Create(scene, 6, 6, "1");
    EXPECT_TRUE(scene->inCreating);
    h.Step(2);
    scene->OnClickCancelButton();
    EXPECT_EQ(log.Count("CreateQuestion is Canceled"), 2) << "Cancel works on the resumed batch too";
    EXPECT_FALSE(scene->inCreating);
}

TEST_F(Batch, APuzzleThatCannotBeStoredStopsTheBatchAtThatPuzzle) {
    CreateQuestionScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    // A folder where the file should go: the rename over it fails.
    fs::create_directories(data.WordData() / "question4_1.json");
    Create(scene, 4, 4, "3");
    EXPECT_FALSE(scene->inCreating);
    EXPECT_TRUE(log.Contains("CreateQuestion stopped: question4_1 could not be stored"));
    EXPECT_FALSE(log.Contains("Completed : question4_1"));
    EXPECT_EQ(scene->countQuestion, 1);
    EXPECT_EQ(scene->createCoroutine.state, CreateQuestionScene::BatchTask::State::Stopped);
    fs::remove(data.WordData() / "question4_1.json");
    Create(scene, 4, 4, "3");
    EXPECT_EQ(data.Stored(), (Names{"question4_0.json", "question4_1.json", "question4_2.json"}));
}

}  // namespace
}  // namespace AuthoringTest
