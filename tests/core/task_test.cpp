/*
 * Exercises coroutine tasks that a component hosts. StartTask runs the body at once up to its
 * first wait, and each later harness step resumes the tasks whose wait is over. The bodies report
 * through the global log or through pointers to locals of the test, so those locals must outlive
 * the task. The step counts fit frames of about 1/60 second, with spare frames around each
 * deadline.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/internal/task_scheduler.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

struct Host : Component {
    ENGINE_COMPONENT(Host, "CoreTest.Host")
};

std::vector<std::string> g_log;

// The name is taken by value because the coroutine outlives the call; a reference to the caller's
// temporary would dangle after the first wait.
Task Steps(std::string name, int frames) {
    g_log.push_back(name + ":0");
    for (int i = 1; i <= frames; ++i) {
        co_await NextFrame{};
        g_log.push_back(name + ":" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
    }
}

Task Sleeper(float seconds, bool* done) {
    co_await WaitForSeconds{seconds};
    *done = true;
}

Task RealSleeper(float seconds, bool* done) {
    co_await WaitForSecondsRealtime{seconds};
    *done = true;
}

Task EndOfFrameMark(int* frameSeen) {
    co_await WaitForEndOfFrame{};
    *frameSeen = Time::FrameCount();
}

Task Parent(bool* childDone, bool* parentDone) {
    co_await Sleeper(0.1f, childDone);
    *parentDone = true;
}

// It never waits, so the stop reaches the host while the awaiting task is still inside its own
// first step.
Task StopAllOn(Component* host) {
    host->StopAllTasks();
    co_return;
}

Task AwaitStopper(Component* host, bool* after) {
    co_await StopAllOn(host);
    *after = true;
}

class Tasks : public ::testing::Test {
protected:
    // The log is global and would otherwise carry entries over from the previous test.
    void SetUp() override { g_log.clear(); host = GameObject::Create("host")->AddComponent<Host>(); }
    Testing::Harness h;
    Host* host = nullptr;
};

TEST_F(Tasks, FirstStepIsSynchronousAndLaterStepsResumeInStartOrder) {
    host->StartTask(Steps("a", 2));
    host->StartTask(Steps("b", 1));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:0", "b:0"}));
    h.Step();
    h.Step();
    // Task a resumes before b in frame 1 because it was started first, and b has no step left for
    // frame 2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:0", "b:0", "a:1@1", "b:1@1", "a:2@2"}));
}

TEST_F(Tasks, SecondsFollowTheTimeScaleAndRealtimeDoesNot) {
    bool scaled = false, real = false;
    host->StartTask(Sleeper(0.5f, &scaled));
    host->StartTask(RealSleeper(0.5f, &real));
    Time::SetTimeScale(0.5f);
    // After 30 frames about 0.5 real seconds have passed but 0.25 scaled ones; 60 frames bring the
    // scaled clock to 0.5.
    h.Step(30);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    h.Step(30);
    EXPECT_TRUE(scaled);
}

TEST_F(Tasks, EndOfFrameResumesInTheSameFrame) {
    int seen = -1;
    // This makes the frame count 1, so the task's frame is 2. A resume one frame late would leave
    // seen at -1 when the step returns.
    h.Step();
    host->StartTask(EndOfFrameMark(&seen));
    h.Step();
    EXPECT_EQ(seen, 2);
}

TEST_F(Tasks, AwaitingATaskResumesWhenItEnds) {
    bool child = false, parent = false;
    TaskHandle handle = host->StartTask(Parent(&child, &parent));
    // Five frames are about 0.083 s, short of the 0.1 s wait; seven are about 0.117 s.
    h.Step(5);
    EXPECT_FALSE(child);
    h.Step(2);
    EXPECT_TRUE(child);
    EXPECT_TRUE(parent);
    EXPECT_TRUE(handle.Done());
}

TEST_F(Tasks, TasksEndWithTheirHostAndWaitWhileItIsInactive) {
    bool done = false;
    host->StartTask(Sleeper(0.1f, &done));
    host->GetGameObject()->SetActive(false);
    h.Step(20);
    EXPECT_FALSE(done);
    host->GetGameObject()->SetActive(true);
    // The wait ran out long ago, during the inactive frames, so a single active frame is enough to
    // finish the task.
    h.Step();
    EXPECT_TRUE(done);

    bool never = false;
    TaskHandle handle = host->StartTask(Sleeper(0.1f, &never));
    Destroy(host->GetGameObject());
    h.Step(20);
    EXPECT_FALSE(never);
    // The handle stays usable after its task is gone, and a cancelled task counts as done too.
    EXPECT_TRUE(handle.Done());
    EXPECT_TRUE(handle.Cancelled());
    EXPECT_EQ(World::Get().Tasks().Count(), 0u);
}

TEST_F(Tasks, StopTaskCancelsOnlyThatTask) {
    bool a = false, b = false;
    TaskHandle ha = host->StartTask(Sleeper(0.05f, &a));
    host->StartTask(Sleeper(0.05f, &b));
    host->StopTask(ha);
    // The wait is about three frames, so b has time to finish and a would have had it as well.
    h.Step(5);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
}

TEST_F(Tasks, StoppingATaskStopsTheTaskItAwaits) {
    bool child = false, parent = false;
    TaskHandle handle = host->StartTask(Parent(&child, &parent));
    host->StopTask(handle);
    h.Step(20);
    EXPECT_FALSE(child);
    EXPECT_FALSE(parent);
    EXPECT_TRUE(handle.Cancelled());
    // The awaited child must leave the scheduler along with its parent, not stay behind as an
    // orphan.
    EXPECT_EQ(World::Get().Tasks().Count(), 0u);

    // Stopped by the task it awaits, in that task's first step: no further.
    bool after = false;
    // StartTask returns a handle that is already cancelled: the first step awaited the stopper,
    // which cancelled this very task, so the line after the await is not reached.
    TaskHandle stopped = host->StartTask(AwaitStopper(host, &after));
    EXPECT_FALSE(after);
    EXPECT_TRUE(stopped.Cancelled());
}

}  // namespace
