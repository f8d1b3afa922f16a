#pragma once
// Direction codes on a screen grid whose y axis points down.
//
//   0 Up (0,-1)   1 Right (1,0)     2 Down (0,1)      3 Left (-1,0)
//   4 UpRight     5 RightDown       6 DownLeft        7 LeftUp
//
// Straight codes turn among 0-3, diagonal codes among 4-7. None (no
// direction) is 4, the same number as UpRight.

#include <array>
#include <string_view>

#include "engine/math/vector.h"

namespace Client::Framework::Core {

class Dir {
public:
    static constexpr int Up = 0;
    static constexpr int Right = 1;
    static constexpr int Down = 2;
    static constexpr int Left = 3;
    static constexpr int UpRight = 4;
    static constexpr int RightDown = 5;
    static constexpr int DownLeft = 6;
    static constexpr int LeftUp = 7;
    static constexpr int Num = 4;          // straight directions
    static constexpr int None = 4;
    static constexpr int AllRound = 8;

    static constexpr std::array<int, 4> Around = {0, 1, 2, 3};
    static constexpr std::array<std::string_view, 8> Dir2ShortNameList = {"U", "R", "D", "L", "UR", "RD", "DL", "LU"};
    // Per code: the direction, turned right, turned left, reversed.
    static constexpr std::array<std::array<int, 4>, 8> Dir2Dirs = {{
        {0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1},
        {4, 5, 7, 6}, {5, 6, 4, 7}, {6, 7, 5, 4}, {7, 4, 6, 5},
    }};

    // The unit step of a code 0-7 (diagonals are not normalised); the zero
    // vector for any other code.
    static Engine::Vector3 Dir2Vector(int dir);
    static Engine::Vector2 Dir2Vector2(int dir);
    // The nearest straight code (the larger component wins; a tie goes to x);
    // None for a vector with x and y both 0. z is ignored.
    static int Vector2Dir(Engine::Vector3 vec);
    // The nearest of the eight codes, in 45-degree sectors around each
    // direction; None (4) for x and y both 0.
    static int Vector2Dir8(Engine::Vector3 vec);
    // True when dest, turned by the rotation that takes src onto world up
    // (0, 1, 0), has x of 0 or more.
    static bool IsRightVector(Engine::Vector3 src, Engine::Vector3 dest);
    // Dir2Dirs[dir]; a code outside 0-7 logs an error and gives four -1s.
    static std::array<int, 4> GetDirs(int dir);
    static int RevDir(int dir);
    static int RightDir(int dir);
    static int LeftDir(int dir);
};

}  // namespace Client::Framework::Core
