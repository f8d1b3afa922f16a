/*
 * Pins the easing curves by their values at the ends, at the middle and outside the 0 to 1 range,
 * then samples some of them finely to see whether they leave that range.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

// An Out curve mirrors its In curve, so its middle is one minus the other's: 1 - 0.125 = 0.875 for
// cubic, and 1 - (-0.0876975) = 1.0876975 for back. The InOut curves cross at 0.5.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
};

TEST(Ease, EveryEaseEndsExactlyAndHasItsShapeAtTheMiddle) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        // Outside [0, 1] the progress is clamped.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(Ease, BackAndElasticOvershootWhileTheOthersStayInside) {
    const auto extremes = [](Ease e) {
        // Starting from 0 and 1 means a curve that stays inside returns exactly these two, so the
        // equality checks below fail on the slightest overshoot among the 1001 samples.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            const float v = Evaluate(e, static_cast<float>(i) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.1f);
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutCubic}) {
        EXPECT_EQ(extremes(e).first, 0.0f);
        EXPECT_EQ(extremes(e).second, 1.0f);
    }
}

}  // namespace
