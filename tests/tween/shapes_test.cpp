/*
 * Checks shakes, punches and paths, whose values between start and end are not a plain blend. Most
 * tests step the harness frame by frame and sample the transform after each one, then judge the
 * samples as a whole: how far they strayed, whether they are whole numbers, how evenly they are
 * spaced. Shakes and punches must return to their origin exactly, and paths must land on their
 * last point.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

using namespace Engine;

namespace {

struct ShapeCase {
    const char* name;
    std::function<Tween(Transform*)> make;
    // Chooses the property the case is set up on and measured by: local scale if true, local
    // position if false.
    bool scale;
    float bound;  // largest offset allowed on an axis
};

TEST(Shapes, ShakesAndPunchesMoveAndEndExactlyWhereTheyBegan) {
    const ShapeCase cases[] = {
        {"shake position", [](Transform* t) { return Tweens::ShakePosition(t, 0.4f, 1.0f, 8, 90); }, false, 1.0f},
        {"shake position, no fade, snapping",
         [](Transform* t) { return Tweens::ShakePosition(t, 1.0f, Vector3{30, 30, 0}, 10, 90, true, false); }, false,
         30.0f},
        {"shake scale", [](Transform* t) { return Tweens::ShakeScale(t, 0.2f, 1.0f, 10, 90); }, true, 1.0f},
        {"punch scale", [](Transform* t) { return Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1); }, true,
         0.5f},
        {"punch position", [](Transform* t) { return Tweens::PunchPosition(t, {0, 20, 0}, 0.3f, 5, 0.5f); }, false,
         20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::Harness h;
        Transform* t = GameObject::Create("t")->GetTransform();
        // An origin away from zero, different on each axis, shows that offsets are added to the
        // start value and that the end restores it rather than writing zero.
        const Vector3 origin{3, -4, 5};
        const auto read = [&] { return c.scale ? t->LocalScale() : t->LocalPosition(); };
        if (c.scale) t->SetLocalScale(origin);
        else t->SetLocalPosition(origin);
        bool done = false;
        c.make(t).OnComplete([&] { done = true; });
        float largest = 0;
        while (!done) {
            h.Step();
            const Vector3 d = read() - origin;
            for (int axis = 0; axis < 3; ++axis) largest = std::max(largest, std::fabs(d[axis]));
            // Stops the test if a tween never completes; the longest case lasts 1 s, about 60
            // frames.
            ASSERT_LT(Time::FrameCount(), 200);
        }
        EXPECT_GT(largest, 0.0f);
        EXPECT_LE(largest, c.bound + 1.0f);  // snapping may round up by up to one
        EXPECT_EQ(read(), origin);
        EXPECT_EQ(read().x, origin.x);  // exactly, not just close
    }
}

TEST(Shapes, SnappingWritesWholeNumbers) {
    Testing::Harness h;
    Transform* t = GameObject::Create("t")->GetTransform();
    Tweens::ShakePosition(t, 0.5f, 10.0f, 10, 90, true);
    // The shake lasts 30 frames. Stopping at 29 checks only values written while it is still
    // shaking, not the final return to the origin.
    for (int i = 0; i < 29; ++i) {
        h.Step();
        const Vector3 p = t->LocalPosition();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

TEST(Shapes, HugeVibratoOrDurationStaysBounded) {
    Testing::Harness h;
    Transform* t = GameObject::Create("t")->GetTransform();
    // If the number of shake points followed the arguments, this would ask for around 2e18 of
    // them, and the infinite duration below has no finite count at all. Both tweens must still be
    // created and stepped promptly. A NaN position would fail the magnitude check too, since
    // comparing it gives false.
    Tweens::ShakePosition(t, 1e9f, 1.0f, 2000000000, 90);
    Tweens::ShakePosition(t, std::numeric_limits<float>::infinity(), 1.0f, 10, 90);
    h.Step(2);
    EXPECT_LT(t->LocalPosition().Magnitude(), 3.0f);
}

TEST(Shapes, PathPassesItsPointsAtAnEvenSpeedAndEndsOnTheLast) {
    Testing::Harness h;
    Transform* t = GameObject::Create("t")->GetTransform();
    const Vector3 middle{50, 80, 0}, end{100, 0, 0};
    bool done = false;
    Tweens::LocalPath(t, {middle, end}, 1.0f, 10).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    std::vector<Vector3> seen{t->LocalPosition()};
    while (!done) {
        h.Step();
        seen.push_back(t->LocalPosition());
    }
    // The start position plus one sample for each of the 60 frames of the 1 s path.
    EXPECT_EQ(seen.size(), 61u);
    EXPECT_EQ(seen.back(), end);
    float nearest = 1e9f, shortest = 1e9f, longest = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        nearest = std::min(nearest, Vector3::Distance(seen[i], middle));
        const float step = Vector3::Distance(seen[i - 1], seen[i]);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    // The two straight legs are about 94.3 long each, so 60 even steps cover at least 3.1 apiece.
    // Some sample must then lie within about half a step of the middle point, which 2 allows for.
    EXPECT_LT(nearest, 2.0f);
    EXPECT_LT(longest / shortest, 1.1f);
}

TEST(Shapes, PathBetweenOnePlaceArrivesOnTime) {
    Testing::Harness h;
    Transform* t = GameObject::Create("t")->GetTransform();
    t->SetLocalPosition({5, 5, 0});
    int arrivedAt = 0;
    // The path has no length, so there is no distance to spread the time over. It must still take
    // its full 0.5 s, 30 frames, and leave the position as it was.
    Tweens::LocalPath(t, {{5, 5, 0}, {5, 5, 0}}, 0.5f).SetEase(Ease::InCubic).OnComplete([&] {
        arrivedAt = Time::FrameCount();
    });
    h.Step(40);
    EXPECT_EQ(arrivedAt, 30);
    EXPECT_EQ(t->LocalPosition(), (Vector3{5, 5, 0}));
}

}  // namespace
