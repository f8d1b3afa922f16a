/*
 * Checks the Restful singleton, which starts a request, lets a child object named Rest0, Rest1 and
 * so on wait for it, and hands the request to a callback during a later frame. Tests step frames
 * until a Seen record shows the call, then compare it with the server's state, the log and the
 * runner objects. A request that takes too long is handed over unfinished, so the callback has to
 * look at IsDone().
 */
#include <gtest/gtest.h>

#include "Client/Framework/Core/Restful.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "tests/net/loopback_server.h"

using namespace Engine;
using Client::Framework::Core::Restful;
using NetTest::StepUntil;

namespace {

// What a callback saw, and when.
struct Seen {
    int calls = 0;
    int frame = -1;
    bool done = false;
    std::string error;
    std::string text;

    // Copies the values out, so a test can check them after the callback has returned, as they
    // were at that moment.
    void operator()(const HttpRequest& request) {
        ++calls;
        frame = Time::FrameCount();
        done = request.IsDone();
        error = request.Error();
        text = request.Text();
    }
};

class RestfulTest : public ::testing::Test {
protected:
    void SetUp() override { restful = Restful::Instance(); }
    // Looks among the children of the Restful object; nullptr means that no runner of this name
    // has been created.
    GameObject* Runner(const std::string& name) const {
        Transform* t = restful->GetTransform()->Find(name);
        return t ? t->GetGameObject() : nullptr;
    }
    NetTest::LoopbackServer server;
    Engine::Testing::Harness h;
    LogCapture log;
    Restful* restful = nullptr;
};

TEST_F(RestfulTest, GetHandsTheFinishedRequestOverOnceAndNeverInsideTheCall) {
    Seen seen;
    // Wrapped in a lambda that refers to seen, because a stored copy of seen would do the counting
    // for itself and leave this one at 0.
    auto request = restful->GET(server.Url("/hello"), [&](const HttpRequest& r) { seen(r); });
    EXPECT_EQ(seen.calls, 0);
    ASSERT_TRUE(StepUntil(h, [&] { return request->IsDone(); }));
    const int finished = Time::FrameCount();
    ASSERT_TRUE(StepUntil(h, [&] { return seen.calls > 0; }, 5));
    // The callback may run in the very frame in which the request was found finished, or up to two
    // frames later.
    EXPECT_GE(seen.frame, finished);
    EXPECT_LE(seen.frame, finished + 2);
    EXPECT_TRUE(seen.done);
    EXPECT_EQ(seen.error, "");
    EXPECT_EQ(seen.text, "hello");
    EXPECT_TRUE(log.Contains("Rest WaitForRequest : Rest0"));
    // 400 frames are more than the 300 of the timeout, so a wait that was still running would show
    // up as a second call or a "TimeOut" line.
    h.Step(400);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_FALSE(log.Contains("TimeOut"));
}

TEST_F(RestfulTest, PostSendsTheFormAndLogsTheUrlOnly) {
    Seen seen;
    const std::string url = server.Url("/echo");
    restful->POST(url, {{"user", "a b"}, {"id", "7"}}, [&](const HttpRequest& r) { seen(r); });
    EXPECT_TRUE(log.Contains("Post Create:" + url));
    ASSERT_TRUE(StepUntil(h, [&] { return seen.calls > 0; }));
    EXPECT_EQ(server.LastBody(), "user=a%20b&id=7");
    EXPECT_EQ(seen.text, "user=a%20b&id=7");
    // The server echoes the form, so this covers the fields sent as well as the reply.
    EXPECT_FALSE(log.Contains("a%20b"));
}

TEST_F(RestfulTest, ErrorStatusReachesTheCallbackWithItsErrorText) {
    Seen seen;
    restful->GET(server.Url("/missing"), [&](const HttpRequest& r) { seen(r); });
    ASSERT_TRUE(StepUntil(h, [&] { return seen.calls > 0; }));
    EXPECT_TRUE(seen.done);
    EXPECT_NE(seen.error, "");
}

TEST_F(RestfulTest, RequestsInFlightTogetherUseTwoRunnersAndAFreeOneIsReused) {
    Seen first, second, third;
    restful->GET(server.Url("/hello"), [&](const HttpRequest& r) { first(r); });
    restful->GET(server.Url("/hello"), [&](const HttpRequest& r) { second(r); });
    ASSERT_NE(Runner("Rest0"), nullptr);
    ASSERT_NE(Runner("Rest1"), nullptr);
    ASSERT_TRUE(StepUntil(h, [&] { return first.calls > 0 && second.calls > 0; }));
    // An inactive runner is a free one: it is kept for the next request and not destroyed.
    EXPECT_FALSE(Runner("Rest0")->ActiveSelf());
    EXPECT_FALSE(Runner("Rest1")->ActiveSelf());

    restful->GET(server.Url("/hello"), [&](const HttpRequest& r) { third(r); });
    // With both runners free the first is taken, and no Rest2 appears.
    EXPECT_TRUE(Runner("Rest0")->ActiveSelf());
    EXPECT_FALSE(Runner("Rest1")->ActiveSelf());
    EXPECT_EQ(Runner("Rest2"), nullptr);
    ASSERT_TRUE(StepUntil(h, [&] { return third.calls > 0; }));
    // Once for the first request and once for the third, which reused the runner.
    EXPECT_EQ(log.Count("Rest WaitForRequest : Rest0"), 2);
    EXPECT_EQ(third.text, "hello");
}

TEST_F(RestfulTest, UnfinishedRequestIsHandedOverAfterTheTimeOutInGameTime) {
    // Both rows make 5 seconds of game time: 300 / 60 x 1.0 and 600 / 60 x 0.5. At half speed the
    // timeout therefore takes twice as many frames.
    const struct {
        float timeScale;
        int frames;   // 60 frames a real second
    } cases[] = {{1.0f, 300}, {0.5f, 600}};
    for (const auto& c : cases) {
        Time::SetTimeScale(c.timeScale);
        // Without this the "TimeOut" line of the first row would fail the check for its absence in
        // the second.
        log.Clear();
        Seen seen;
        auto request = restful->GET(server.Url("/slow"), [&](const HttpRequest& r) { seen(r); });
        // Stops two frames short of the timeout, and the Step(4) below ends two frames past it,
        // which leaves a little room for the exact frame.
        h.Step(c.frames - 2);
        EXPECT_EQ(seen.calls, 0) << c.timeScale;
        EXPECT_FALSE(log.Contains("TimeOut")) << c.timeScale;
        h.Step(4);
        EXPECT_EQ(seen.calls, 1) << c.timeScale;
        EXPECT_TRUE(log.Contains("TimeOut")) << c.timeScale;
        EXPECT_FALSE(seen.done);
        EXPECT_EQ(seen.text, "");
        // A timeout sets no error text, so only IsDone() being false tells it from an empty
        // successful reply.
        EXPECT_EQ(seen.error, "");
        EXPECT_FALSE(request->IsDone());  // not cancelled: it goes on in the background
    }
    server.Release();
}

}  // namespace
