// The review prompt's flow over the test form of the store's review service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Client/Framework/Natives/ReviewDialog.h"
#include "engine/core/engine.h"
#include "engine/testing/fake_review.h"
#include "engine/testing/harness.h"

namespace PromptsTest {
namespace {

using Client::Framework::ReviewDialog;
using Engine::ReviewError;
using Engine::Testing::FakeReview;

class ReviewFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes with nothing in them: one to run the flow in and one to change to while a request
        // is open.
        for (const char* name : {"Stage", "Next"}) Engine::SceneRegistry::Register(name, [](Engine::Scene&) {});
        ASSERT_TRUE(h.LoadScene("Stage"));
        review = FakeReview::Install();
    }
    void TearDown() override { Engine::SceneRegistry::Clear(); }

    int Count(const char* call) const { return static_cast<int>(std::count(review->calls.begin(), review->calls.end(), call)); }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    FakeReview* review = nullptr;
};

TEST_F(ReviewFlow, OnlyTheFifthTenthAndTwentiethStageAskAndEachRequestIsLaunched) {
    std::vector<int> asked;
    // Goes one past the last stage that asks. 15 and 21 matter most: a rule of every fifth stage
    // would ask at 15, and one of "20 or more" at 21.
    for (int stage = 1; stage <= 21; ++stage) {
        const int before = Count("Request");
        ReviewDialog::Instance()->Execute(stage);
        // Compared straight after the call, so the request has to go out within Execute itself to
        // be counted for its stage.
        if (Count("Request") > before) asked.push_back(stage);
        // Lets the flow run through its launch before the next stage begins.
        h.Step(3);
    }
    EXPECT_EQ(asked, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(Count("Launch"), 3);
    EXPECT_EQ(log.Count("ReviewDialog.Execute"), 3);
    EXPECT_FALSE(log.Contains("Error:"));
}

TEST_F(ReviewFlow, AnErrorIsLoggedAndEndsTheFlow) {
    struct Case {
        ReviewError requestError, launchError;
        std::vector<std::string> calls;
        const char* logLine;
    };
    // A failed request must end the flow before any launch; a failed launch comes after both
    // calls.
    const Case cases[] = {
        {ReviewError::Unavailable, ReviewError::None, {"Request"}, "Review request Error:Unavailable"},
        {ReviewError::None, ReviewError::Busy, {"Request", "Launch"}, "Review launch Error:Busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // A new test service starts with an empty call list. The member has to follow it, since
        // Count and the checks read through it.
        review = FakeReview::Install();
        review->requestError = c.requestError;
        review->launchError = c.launchError;
        log.Clear();
        // Called directly to pass by the rule about stages, which the test above covers.
        ReviewDialog::Instance()->_ExecuteAndroid();
        h.Step(5);
        EXPECT_EQ(review->calls, c.calls);
        EXPECT_EQ(log.Count(c.logLine), 1);
    }
}

TEST_F(ReviewFlow, TheFlowEndsWithItsSceneAndALateAnswerTouchesNothing) {
    // Holds the answer back so that the scene can change while the request is still open.
    review->holdAnswers = true;
    ReviewDialog::Instance()->Execute(10);
    h.Step();
    Engine::SceneLoader::LoadScene("Next");
    h.Step();
    ASSERT_EQ(Engine::SceneLoader::ActiveScene().Name(), "Next");
    ASSERT_EQ(review->Held(), 1u);
    review->ReleaseAll();
    h.Step(3);
    // The late answer was released without an error, and still no launch followed.
    EXPECT_EQ(review->calls, std::vector<std::string>{"Request"});
    EXPECT_FALSE(ReviewDialog::HasInstance());
}

}  // namespace
}  // namespace PromptsTest
