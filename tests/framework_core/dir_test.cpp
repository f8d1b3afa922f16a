/*
 * Checks the mapping between vectors and direction codes, in four and in eight ways, and the turns
 * from one code to another. Negative y is up, and z plays no part in the choice. The codes run
 * from 0 to below Dir::AllRound, so the loops can go through them as plain numbers.
 */
#include "Client/Framework/Core/Dir.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using Client::Framework::Core::Dir;
using Engine::Vector3;

TEST(Dir, ClassifiesVectorsIntoStraightAndEightWayCodes) {
    // In the eight-way code each direction covers 45 degrees, 22.5 to either side: (3, -1) is 18
    // degrees off the axis and stays Right, while (2, 1.5) is 37 degrees off and becomes
    // RightDown.
    const struct {
        Vector3 v;
        int straight;
        int eight;
    } cases[] = {
        {{3, -1, 0}, Dir::Right, Dir::Right},
        {{1, -1, 0}, Dir::Right, Dir::UpRight},     // a tie goes to x
        {{-1, -1, 0}, Dir::Left, Dir::LeftUp},
        {{-1, 1, 0}, Dir::Left, Dir::DownLeft},
        {{1, 1, 0}, Dir::Right, Dir::RightDown},
        {{0, 0, 5}, Dir::None, Dir::None},
        {{0, -5, 0}, Dir::Up, Dir::Up},
        {{0, 3, 0}, Dir::Down, Dir::Down},
        {{1, 0.1f, 0}, Dir::Right, Dir::Right},
        {{-1, 0.1f, 0}, Dir::Left, Dir::Left},
        {{0.1f, -1, 0}, Dir::Up, Dir::Up},
        {{-0.3f, 1, 0}, Dir::Down, Dir::Down},
        {{1, -2, 0}, Dir::Up, Dir::UpRight},
        {{2, 1.5f, 7}, Dir::Right, Dir::RightDown},
        {{1e-7f, 0, 0}, Dir::Right, Dir::Right},     // below the engine's normalising threshold
        {{0, -1e-7f, 0}, Dir::Up, Dir::Up},
        {{-1e-7f, 1e-8f, 0}, Dir::Left, Dir::Left},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dir::Vector2Dir(c.v), c.straight) << c.v.x << "," << c.v.y;
        EXPECT_EQ(Dir::Vector2Dir8(c.v), c.eight) << c.v.x << "," << c.v.y;
    }
    for (int code = 0; code < Dir::AllRound; ++code) {
        // Each code's vector must fall back into its own sector, so the two tables have to be
        // changed together.
        EXPECT_EQ(Dir::Vector2Dir8(Dir::Dir2Vector(code)), code);
        EXPECT_TRUE(Dir::Dir2Vector2(code) == Engine::Vector2(Dir::Dir2Vector(code)));
    }
    // Codes outside the range give the zero vector.
    EXPECT_TRUE(Dir::Dir2Vector(9) == Vector3::Zero());
    EXPECT_TRUE(Dir::Dir2Vector(-1) == Vector3::Zero());
}

TEST(Dir, TurnsAgreeWithTheDirectionTable) {
    for (int code = 0; code < Dir::AllRound; ++code) {
        // The entries are the code itself, then its right, left and reverse; the turn functions
        // must agree with that order.
        const auto dirs = Dir::GetDirs(code);
        EXPECT_EQ(dirs[0], code);
        EXPECT_EQ(Dir::RightDir(code), dirs[1]) << code;
        EXPECT_EQ(Dir::LeftDir(code), dirs[2]) << code;
        EXPECT_EQ(Dir::RevDir(code), dirs[3]) << code;
        EXPECT_EQ(Dir::RevDir(Dir::RevDir(code)), code);
    }
    Engine::LogCapture cap;
    // A code out of range is logged and answered with -1 in the first entry, so callers should
    // check it before use.
    EXPECT_EQ(Dir::GetDirs(8)[0], -1);
    EXPECT_TRUE(cap.Contains("Dir.GetDirs"));
    EXPECT_EQ(Dir::Dir2ShortNameList[Dir::LeftUp], "LU");
}

}  // namespace
