/*
 * Checks vectors, quaternions, matrices, rectangles and scalar helpers against values worked out
 * by hand and against identities such as a matrix times its inverse. The tests share no state; two
 * helpers compare angles modulo 360 and vectors component by component. The expected vectors pin
 * the conventions: angles in degrees, +z forward, +x right, +y up, and a positive turn about y
 * taking +z to +x. Zero vectors, opposite directions, a singular matrix and NaN have fixed answers
 * here too.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Mathf;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

// Angles equal modulo 360 within tol degrees.
bool SameAngle(float a, float b, float tol = 1e-3f) { return std::fabs(Mathf::DeltaAngle(a, b)) < tol; }

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(Quaternion, EulerAppliesZThenXThenYAndRoundTrips) {
    struct Case {
        Vector3 euler;
        Vector3 forwardTo;   // where the rotation sends +z
        Vector3 rightTo;     // where it sends +x
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}},   // x before y: still looking down
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},     // z before y: right became up, stays up
        {{90, 0, 90}, {0, -1, 0}, {0, 0, 1}},    // z before x: right -> up -> forward
        {{30, 45, 60}, {}, {}},
        {{-30, 200, 10}, {}, {}},
        {{89.5f, 10, 20}, {}, {}},
        {{-89.5f, 300, 5}, {}, {}},
        {{90, 30, 0}, {}, {}},
        {{270, 120, 0}, {}, {}},
        {{10, 0, 359.9f}, {}, {}},
        {{180, 0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const Quaternion q = Quaternion::Euler(c.euler);
        // In a product the right-hand factor acts first, so z is written last. Swapping the
        // factors would fail the rows that turn about two axes.
        const Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(c.euler.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(c.euler.z, Vector3::Forward());
        EXPECT_TRUE(q == composed);
        // An empty {} in the table is the zero vector, which a rotation can't make out of +z, so
        // it marks a row without hand-worked directions. Such rows still check the composition
        // above and the round trip below.
        if (c.forwardTo != Vector3::Zero()) {
            ExpectNear(q * Vector3::Forward(), c.forwardTo);
            ExpectNear(q * Vector3::Right(), c.rightTo);
        }
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Compares rotations, not angles, because at x = 90 or 270 the turns about y and z share
        // one axis and many triples give the same rotation.
        EXPECT_TRUE(Quaternion::Euler(back) == q) << back.x << "," << back.y << "," << back.z;
        // Away from x = ±90 the angles themselves come back.
        if (std::fabs(std::sin(c.euler.x * Mathf::Deg2Rad)) < 0.99f && std::fabs(c.euler.x) <= 90) {
            // An input of -30 comes back as 330, which SameAngle accepts. {180, 0, 0} doesn't get
            // here, as {0, 180, 180} is the same rotation and an equally good answer.
            EXPECT_TRUE(SameAngle(back.x, c.euler.x));
            EXPECT_TRUE(SameAngle(back.y, c.euler.y));
            EXPECT_TRUE(SameAngle(back.z, c.euler.z));
        }
    }
}

TEST(Quaternion, LookRotationFacesForwardWithUpUp) {
    const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, 4, 5}, {-1, -2, 0.5f}};
    for (const auto& d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized());
        // Local up stays in the plane of world up and forward, on world up's side.
        const Vector3 up = q * Vector3::Up();
        // Cross(up, d) is the horizontal axis across the view, so a zero dot product means no
        // roll. It needs a d that isn't vertical; the vertical direction is checked apart, below.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d).Normalized()), 0.0f, 1e-4f);
        // The dot product would also be zero upside down; the sign of y rules that out.
        EXPECT_GT(up.y, 0.0f);
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Right()) == Quaternion::Euler(0, 90, 0));
    // Up parallel to forward still faces forward.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    // A custom up: looking forward with right as up rolls -90 about z.
    ExpectNear(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(), Vector3::Right());
}

TEST(Quaternion, FromToRotationHandlesOppositeAndZeroVectors) {
    const Vector3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -1, 0}},
        {{1, 2, 3}, {-1, -2, -3}},
        {{2, 0, 0}, {0, 0, 5}},
        {{1, 1, 0}, {1, 1, 0}},
    };
    for (const auto& p : pairs) {
        const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        // Lengths don't matter: {2, 0, 0} to {0, 0, 5} is a quarter turn from +x to +z. For
        // opposite pairs the cross product is zero and gives no axis, so the half turn needs one
        // chosen another way.
        ExpectNear(q * p[0].Normalized(), p[1].Normalized());
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()) == Quaternion::Identity());
    // The half turn for opposite vectors keeps the documented axis, which
    // left/right tests on a y-down screen rely on.
    ExpectNear(Quaternion::FromToRotation(Vector3::Down(), Vector3::Up()) * Vector3::Right(), Vector3::Right());
    // A half turn leaves its axis alone and reverses what is perpendicular to it, so an unmoved +x
    // shows that the turn is about x and not z.
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Right(), Vector3::Right());
    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Up(), Vector3::Up());
    ExpectNear(Quaternion::FromToRotation(Vector3::Back(), Vector3::Forward()) * Vector3::Right(), Vector3::Right());
}

TEST(Quaternion, SlerpEndsMidpointAndShortestWay) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 110, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0) == a);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 1) == b);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 60, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2) == b);   // clamped
    // From 10 to 110 is 100 degrees, so t = 2 gives 10 + 2 * 100 = 210.
    EXPECT_TRUE(Quaternion::SlerpUnclamped(a, b, 2) == Quaternion::Euler(0, 210, 0));
    // -b is the same rotation: still the short way.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Without a sign flip the blend would go 260 degrees the other way round and be at 240 degrees
    // halfway.
    EXPECT_TRUE(Quaternion::Slerp(a, negB, 0.5f) == Quaternion::Euler(0, 60, 0));
    // 350 -> 10 goes through 0, not 180.
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f) ==
                Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(a, b), 100.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), a), 30.0f, 1e-3f);
    // a and b are 100 degrees apart, so a step of 500 has to stop at b and not overshoot.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 500) == b);
    EXPECT_TRUE(Quaternion::Inverse(b) * b == Quaternion::Identity());
}

TEST(Matrix4x4, TrsTimesInverseIsIdentityAndPointsMapBack) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3});
    EXPECT_TRUE(trs * trs.Inverse() == Matrix4x4::Identity());
    EXPECT_TRUE(trs.Inverse() * trs == Matrix4x4::Identity());
    const Vector3 p{0.3f, 4, -7};
    ExpectNear(trs.Inverse().MultiplyPoint(trs.MultiplyPoint(p)), p);
    // The determinant is the product of the scales, 2 * 0.5 * 3 = 3; rotation and translation
    // don't change it.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);
    // Scale first, then rotate, then translate.
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // {0, 0, 1} is scaled to {0, 0, 2}, turned to {2, 0, 0} and moved to {12, 0, 0}.
    // MultiplyVector, next, leaves out the move.
    ExpectNear(m.MultiplyPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
    EXPECT_TRUE(m == Matrix4x4::Translate({10, 0, 0}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                         Matrix4x4::Scale({2, 2, 2}));
    // Singular: zero matrix.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse() == Matrix4x4{});
    // One of these two cells holds the x translation, 1, and the other 0, so a matrix that wasn't
    // transposed would fail.
    EXPECT_FLOAT_EQ(trs.Transpose()(0, 3), trs(3, 0));
}

TEST(Matrix4x4, MultiplyPointDividesByWAndProjectionsMapNearFar) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    ExpectNear(p.MultiplyPoint({0, 0, 1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 100}), {0, 0, 1});
    // With a 90 degree vertical field the half height at z = 10 is 10, and aspect 2 makes the half
    // width 20, so this point is the top right corner. Depth depends on z alone, so the expected z
    // comes from the point on the axis.
    ExpectNear(p.MultiplyPoint({20, 10, 10}), {1, 1, p.MultiplyPoint({0, 0, 10}).z});
    // 3x4 ignores the projective row.
    ExpectNear(p.MultiplyPoint3x4({0, 0, 1}), {0, 0, -1}, 1e-4f);
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10);
    ExpectNear(o.MultiplyPoint({4, -3, 0.5f}), {1, -1, -1});
    ExpectNear(o.MultiplyPoint({-4, 3, 10}), {-1, 1, 1});
    // LookAt: an object at from whose +z points at to.
    const Matrix4x4 look = Matrix4x4::LookAt({0, 0, -5}, {0, 0, 0}, Vector3::Up());
    // The matrix takes local points to world space, the reverse of a view matrix: 5 ahead of an
    // object at z = -5 is the origin.
    ExpectNear(look.MultiplyPoint({0, 0, 5}), {0, 0, 0});
    ExpectNear(look.Inverse().MultiplyPoint({0, 0, 0}), {0, 0, 5});
}

TEST(Vector, NormalisingTinyVectorsGivesZero) {
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized() == Vector3::Zero());
    EXPECT_EQ(Vector3{}.Normalized().x, 0.0f);
    EXPECT_EQ(Vector2(0, 5e-6f).Normalized().y, 0.0f);
    Vector3 v{0, 3, 4};
    v.Normalize();
    EXPECT_NEAR(v.z, 0.8f, 1e-6f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    EXPECT_TRUE(Vector3::Project({1, 1, 0}, Vector3::Zero()) == Vector3::Zero());
    // Approximate equality at the 1e-5 tolerance.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1 + 5e-6f, 2, 3}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1 + 2e-5f, 2, 3}));
    // Conversions: z dropped or 0.
    const Vector2 flat = Vector3{1, 2, 3};
    const Vector3 raised = flat;
    EXPECT_EQ(raised.z, 0.0f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
}

TEST(Rect, ContainsMinEdgesButNotMaxEdges) {
    // Position, then size: x runs from 1 to 4 and y from 2 to 6.
    const Rect r{1, 2, 3, 4};
    const struct {
        Vector2 p;
        bool in;
    } cases[] = {
        {{1, 2}, true}, {{3.999f, 5.999f}, true}, {{4, 3}, false}, {{2, 6}, false},
        {{0.999f, 3}, false}, {{2, 1.999f}, false}, {{2.5f, 4}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.in) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(r.Overlaps(Rect{4, 2, 1, 1}));   // touching edge
    EXPECT_TRUE(r.Overlaps(Rect{3.5f, 5.5f, 1, 1}));
    Rect s = r;
    // Moving the left edge keeps the right one at 4, so the width grows from 3 to 4.
    s.SetXMin(0);
    EXPECT_EQ(s.xMax(), 4.0f);
    EXPECT_EQ(s.width, 4.0f);
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == r);
}

TEST(Mathf, RoundingTakesHalvesToEven) {
    const struct {
        float in;
        int out;
    } cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
        {2.4999f, 2}, {2.5001f, 3}, {-2.5001f, -3}, {0, 0}, {1e10f, 2147483647}, {-1e10f, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        // The int result is clamped for 1e10, so it no longer equals the rounded float.
        if (std::fabs(c.in) < 1e9f) {
            EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
        }
    }
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(0), 0);
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(-1, 3), 2.0f, 1e-6f);
    // 4 goes up to 3 and 1 back down, giving 2.
    EXPECT_NEAR(Mathf::PingPong(4, 3), 2.0f, 1e-6f);
}

}  // namespace
