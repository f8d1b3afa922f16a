/*
 * Compares two colours or two vectors within a tolerance and returns a gtest result, so that a
 * failed EXPECT_TRUE prints both values instead of just false.
 */
#include "tests/widgets/widgets_fixture.h"

namespace WidgetsTest {

::testing::AssertionResult Near(Engine::Color a, Engine::Color b, float eps) {
    // All four channels, alpha included, must be strictly within eps; a NaN channel fails.
    const bool near = std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
                      std::abs(a.a - b.a) < eps;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b, float eps) {
    // One straight-line distance, not a limit for each axis.
    if (Engine::Vector3::Distance(a, b) < eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

}  // namespace WidgetsTest
