/*
 * Converts between direction codes and grid vectors, and turns codes right, left or around. Vector
 * to code scales the input to unit length and looks for an exact match in the vector table; what
 * is left is settled by the larger component (Vector2Dir) or by angle sectors (Vector2Dir8).
 */
#include "Client/Framework/Core/Dir.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"

namespace Client::Framework::Core {
namespace {

using Engine::Vector3;

// Indexed by direction code, so the order must follow the constants in Dir.
constexpr std::array<Vector3, 8> kVectors = {{
    {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0},
}};

// (x, y, 0) scaled to unit length in double, so even vectors far shorter
// than the engine's normalising threshold keep their direction.
Vector3 FlatUnit(Vector3 v) {
    const double x = v.x, y = v.y;
    const double m = std::sqrt(x * x + y * y);
    // Written as a negation so that a NaN length also gives the zero vector.
    if (!(m > 0)) return Vector3::Zero();
    return {static_cast<float>(x / m), static_cast<float>(y / m), 0};
}

}  // namespace

Vector3 Dir::Dir2Vector(int dir) { return dir >= 0 && dir < AllRound ? kVectors[dir] : Vector3::Zero(); }

Engine::Vector2 Dir::Dir2Vector2(int dir) { return Dir2Vector(dir); }

int Dir::Vector2Dir(Vector3 vec) {
    // Two passes at most: after the smaller component is dropped the vector
    // lies on an axis.
    for (int pass = 0; pass < 2; ++pass) {
        if (vec.x == 0 && vec.y == 0) return None;
        const Vector3 n = FlatUnit(vec);
        for (int code = 0; code < Num; ++code)
            if (n == kVectors[code]) return code;
        // (3, -1) matches no axis, drops y and matches Right on the second pass; (2, 2) is a tie
        // and also ends as Right.
        if (std::fabs(vec.x) >= std::fabs(vec.y))
            vec.y = 0;
        else
            vec.x = 0;
    }
    return None;   // NaN components
}

int Dir::Vector2Dir8(Vector3 vec) {
    if (vec.x == 0 && vec.y == 0) return None;
    const Vector3 n = FlatUnit(vec);
    for (int code = 0; code < AllRound; ++code)
        if (n == kVectors[code]) return code;
    // The angle is unsigned, 0 to 180, so it cannot tell left from right; IsRightVector does. On a
    // sector edge the sides differ: 67.5 is UpRight on the right but Left on the left.
    const float angle = Vector3::Angle(kVectors[Up], n);
    if (angle <= 22.5f) return Up;
    if (angle >= 157.5f) return Down;
    if (IsRightVector(kVectors[Up], n)) {
        if (angle <= 67.5f) return UpRight;
        if (angle <= 112.5f) return Right;
        return RightDown;
    }
    if (angle >= 112.5f) return DownLeft;
    if (angle >= 67.5f) return Left;
    return LeftUp;
}

bool Dir::IsRightVector(Vector3 src, Vector3 dest) {
    return (Engine::Quaternion::FromToRotation(src, Vector3::Up()) * dest).x >= 0;
}

std::array<int, 4> Dir::GetDirs(int dir) {
    if (dir < 0 || dir >= AllRound) {
        Engine::Log::Error(fmt::format("Dir.GetDirs: no direction {}", dir));
        return {-1, -1, -1, -1};
    }
    return Dir2Dirs[dir];
}

// Adds half a ring of four: 3 gives 5 % 4 = 1, and 5 gives 3 % 4 + 4 = 7. The code is not
// range-checked here or in RightDir and LeftDir.
int Dir::RevDir(int dir) { return dir <= 3 ? (dir + 2) % 4 : ((dir - 2) % 4) + 4; }

int Dir::RightDir(int dir) { return dir <= 3 ? (dir + 1) % 4 : ((dir - 3) % 4) + 4; }

int Dir::LeftDir(int dir) {
    // 0 and 4 start their rings, so they wrap to 3 and 7 where a plain decrement would leave the
    // ring.
    if (dir == 0) return 3;
    if (dir == 4) return 7;
    return dir - 1;
}

}  // namespace Client::Framework::Core
