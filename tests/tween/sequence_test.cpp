/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline and play them.
 * Callbacks made by Note append their label and the current frame number to a shared log, so
 * comparing the log checks both order and timing. Frames last 0.1 s, which lets a time on the
 * timeline be read as a frame: 0.3 s is reached in frame 3. Further tests cover loops, nesting,
 * refused edits, callbacks that control their own sequence, and lost targets.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

class Sequences : public ::testing::Test {
protected:
    void SetUp() override { t = GameObject::Create("t")->GetTransform(); }
    // The label is copied into the callback, but the log is reached through the fixture, so the
    // callback must not run after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
    float X() const { return t->LocalPosition().x; }
    float S() const { return t->LocalScale().x; }

    Testing::Harness h{0.1f};  // 0.1 s frames keep the timings readable
    Transform* t = nullptr;
    Strings log;
};

TEST_F(Sequences, PlacesAndCallbacksRunInTimelineOrder) {
    Sequence s = Tweens::NewSequence();
    // Join starts the scale together with the move, so the move's 0.3 s and the interval's 0.2 s
    // put "after interval" at 0.5 s. PrependInterval then shifts everything already placed by 0.1
    // s: "begin" to 0.1 s, "inserted" to 0.2 s, and "quarter" to 0.35 s, which is passed in frame
    // 4 shortly before the move ends at 0.4 s.
    s.AppendCallback(Note("begin"))
        .Append(Tweens::LocalMove(t, {10, 0, 0}, 0.3f).SetEase(Ease::Linear).OnComplete(Note("moved")))
        .Join(Tweens::Scale(t, 2.0f, 0.2f).OnComplete(Note("scaled")))
        .AppendInterval(0.2f)
        .AppendCallback(Note("after interval"))
        .Insert(0.1f, Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f).OnComplete(Note("inserted")))
        .InsertCallback(0.25f, Note("quarter"))
        .PrependInterval(0.1f)
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    h.Step(8);
    EXPECT_EQ(log, (Strings{"begin@1", "inserted@2", "scaled@3", "quarter@4", "moved@4", "after interval@6",
                            "done@6"}));
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(S(), 2.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, ALongFrameFinishesEverySkippedSegmentInOrder) {
    const float savedMax = Time::MaximumDeltaTime();
    // The limit must exceed the 5 s frame below, or the frame would be cut short. It is a global
    // setting, so it is put back at the end of the test.
    Time::SetMaximumDeltaTime(10);
    // Scale up, wait, scale back: the second scale must start from the first one's end.
    std::vector<float> seen;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 1.5f, 0.1f))
        .AppendCallback([&] { seen.push_back(S()); })
        .AppendInterval(0.5f)
        .Append(Tweens::Scale(t, 1.0f, 0.1f).OnStart([&] { seen.push_back(S()); }))
        .AppendCallback([&] { seen.push_back(S()); })
        .OnComplete(Note("done"));
    h.SetFrameTime(5.0f);
    // The whole timeline lasts 0.7 s, so this one frame passes every segment and also completes
    // the sequence.
    h.Step();
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 1.5f, 1.0f}));
    EXPECT_EQ(log, (Strings{"done@1"}));
    h.Step();
    EXPECT_EQ(log.size(), 1u);
    Time::SetMaximumDeltaTime(savedMax);
}

TEST_F(Sequences, RestartLoopsRunCallbacksEveryLoopAndYoyoComesBack) {
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(Note("a"))
        .Append(Tweens::LocalMove(t, {10, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendCallback(Note("b"))
        .SetLoops(2);
    h.Step(4);
    EXPECT_EQ(log, (Strings{"a@1", "b@2", "a@2", "b@4"}));  // loop two begins as loop one ends
    EXPECT_EQ(X(), 10.0f);

    log.clear();
    Transform* y = GameObject::Create("y")->GetTransform();
    Sequence back = Tweens::NewSequence();
    back.AppendCallback(Note("start"))
        .Append(Tweens::LocalMove(y, {0, 10, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendCallback(Note("end"))
        .SetLoops(2, LoopType::Yoyo);
    // The way up takes 2 of the 3 frames, and the third is half of the way back, so y is 5.
    h.Step(3);
    EXPECT_NEAR(y->LocalPosition().y, 5.0f, 1e-4f);  // on its way back
    h.Step();
    EXPECT_EQ(y->LocalPosition().y, 0.0f);
    EXPECT_EQ(log, (Strings{"start@5", "end@6"}));  // nothing runs going backwards
}

TEST_F(Sequences, NestedSequencePlaysAtItsPlace) {
    Sequence inner = Tweens::NewSequence();
    inner.AppendInterval(0.1f).AppendCallback(Note("inner"));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.2f).Append(inner).AppendCallback(Note("outer"));
    // The inner callback sits at 0.2 s + 0.1 s on the outer timeline and the outer one directly
    // behind it, so both fall into frame 3 with the inner first.
    h.Step(3);
    EXPECT_EQ(log, (Strings{"inner@3", "outer@3"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, BuildingMistakesAreRefusedWithALogLine) {
    LogCapture cap;
    Tween started = Tweens::LocalMove(t, {1, 0, 0}, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(t, 2.0f, 0.5f));
    // This frame starts both the lone tween and s, which is what makes the later attempts to
    // append them or to them invalid.
    h.Step();
    Sequence late = Tweens::NewSequence();
    late.Append(started);  // already playing on its own
    s.Append(Tweens::Scale(t, 1.0f, 0.5f));  // s has started
    late.Append(late);  // itself
    Tween inside = Tweens::Scale(t, 1.0f, 0.5f);
    late.Append(inside);
    inside.Kill();  // controlled through its sequence
    inside.SetDelay(3);
    // Three refused Append calls, the Kill and the SetDelay make 5. Appending "inside" is the one
    // valid edit, so late lasts only its 0.5 s and s keeps its old length.
    EXPECT_EQ(cap.Count("refused"), 5);
    EXPECT_TRUE(inside.IsActive());
    EXPECT_FLOAT_EQ(late.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
}

TEST_F(Sequences, ACallbackMayKillOrRestartItsOwnSequence) {
    Sequence killer = Tweens::NewSequence();
    killer.AppendCallback(Note("first"))
        .AppendCallback([&] { killer.Kill(); })
        .AppendCallback(Note("never"))
        .OnComplete(Note("never either"));
    h.Step(2);
    EXPECT_EQ(log, (Strings{"first@1"}));

    log.clear();
    int restarts = 0;
    Sequence again = Tweens::NewSequence();
    again.Append(Tweens::LocalMove(t, {10, 0, 0}, 0.1f).SetEase(Ease::Linear)).AppendCallback([&] {
        // Only the first pass restarts, otherwise the sequence would never complete. The restart
        // also cancels the completion that was due in that frame, which is why "complete" is
        // logged once, a frame later.
        if (restarts++ == 0) again.Restart();
    });
    again.OnComplete(Note("complete"));
    h.Step();
    EXPECT_EQ(X(), 0.0f);  // restarted at its end: back at the start
    h.Step();
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(log, (Strings{"complete@4"}));
}

TEST_F(Sequences, ASequenceEndsQuietlyWhenATweenInItLosesItsTarget) {
    GameObject* coin = GameObject::Create("coin");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMove(coin->GetTransform(), {1, 0, 0}, 0.5f)).AppendCallback(Note("goal"));
    s.OnComplete(Note("finish"));
    // After 0.2 s of the 0.5 s move the target goes away. The 10 frames that follow would be
    // enough to reach both callbacks if the sequence carried on.
    h.Step(2);
    Destroy(coin);
    h.Step(10);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
