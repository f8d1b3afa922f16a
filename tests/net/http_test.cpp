/*
 * Runs HttpRequest against a real server on the loopback address: a test starts a request, steps
 * frames through StepUntil until IsDone() holds, and only then checks text, error and status. The
 * path picked on the server decides the outcome, and the captured log shows what was written
 * meanwhile. The last test uses no StepUntil, since a world reset has to end the request by
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/testing/harness.h"
#include "tests/net/loopback_server.h"

using namespace Engine;
using NetTest::StepUntil;

namespace {

class Http : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last; its destructor releases a waiting /slow handler
    // before joining the server thread.
    NetTest::LoopbackServer server;
    Engine::Testing::Harness h;
    LogCapture log;
};

TEST_F(Http, GetFinishesAtALaterFrameWithTheBody) {
    auto request = HttpRequest::Get(server.Url("/hello"));
    EXPECT_FALSE(request->IsDone());
    // Text and error are both empty while the request runs, so an empty error means success only
    // once IsDone() is true.
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(request->Error(), "");
    ASSERT_TRUE(StepUntil(h, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "hello");
    EXPECT_EQ(request->StatusCode(), 200);
}

TEST_F(Http, PostSendsTheFieldsInOrderPercentEncoded) {
    auto request = HttpRequest::PostForm(server.Url("/echo"),
                                         {{"z", "1"}, {"a", "x y&z=w"}, {"k\xC3\xA9", "~._-+/"}, {"empty", ""}});
    ASSERT_TRUE(StepUntil(h, [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Error(), "");
    // A space becomes %20 and not +, the two bytes C3 A9 are escaped one by one, ~._- stay as they
    // are, and an empty value keeps its "empty=".
    EXPECT_EQ(server.LastBody(), "z=1&a=x%20y%26z%3Dw&k%C3%A9=~._-%2B%2F&empty=");
    EXPECT_EQ(server.LastContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(request->Text(), server.LastBody());

    auto empty = HttpRequest::PostForm(server.Url("/echo"), {});
    ASSERT_TRUE(StepUntil(h, [&] { return empty->IsDone(); }));
    EXPECT_EQ(empty->Error(), "");
    EXPECT_EQ(server.Posts(), 2);
    EXPECT_EQ(server.LastBody(), "");
}

TEST_F(Http, FailuresGiveAnErrorText) {
    const struct {
        const char* why;
        std::string url;
        // 0 where no HTTP reply arrived; a 404 is an error too, but keeps its status and body.
        long status;
        std::string body;
    } cases[] = {
        {"error status", server.Url("/missing"), 404, "not here"},
        {"connection refused", "http://127.0.0.1:1/", 0, ""},
        {"not http", "file:///etc/hostname", 0, ""},
    };
    for (const auto& c : cases) {
        auto request = HttpRequest::Get(c.url);
        ASSERT_TRUE(StepUntil(h, [&] { return request->IsDone(); })) << c.why;
        EXPECT_NE(request->Error(), "") << c.why;
        EXPECT_EQ(request->StatusCode(), c.status) << c.why;
        EXPECT_EQ(request->Text(), c.body) << c.why;
        EXPECT_TRUE(log.Contains(c.url)) << c.why;
    }
}

TEST_F(Http, LogsNeverShowFieldsOrBodies) {
    auto posted = HttpRequest::PostForm(server.Url("/missing"), {{"password", "hunter2"}});
    auto got = HttpRequest::Get(server.Url("/missing"));
    ASSERT_TRUE(StepUntil(h, [&] { return posted->IsDone() && got->IsDone(); }));
    // Shows that the requests were logged at all, without which the two absences below would prove
    // nothing.
    EXPECT_TRUE(log.Contains(server.Url("/missing")));
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains("not here"));
}

TEST_F(Http, AWorldResetEndsRequestsInFlight) {
    auto request = HttpRequest::Get(server.Url("/slow"));
    // Nothing calls Release() here, so /slow is still unanswered after these frames.
    h.Step(3);
    World::Reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->Error(), "");
}

}  // namespace
