// The linear quadtree: cell counts, the cell of a box (clamped outside the
// world), and the order of the pair list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Client/Framework/Colliders/CLiner4TreeManager.h"

namespace {

TEST(Quadtree, InitCreatesEveryCellOfEveryLevelUpToEight) {
    struct Case {
        unsigned level;
        bool ok;
        int cells;
    };
    for (const Case c : {Case{0, true, 1}, Case{5, true, 1365}, Case{8, true, 87381}, Case{9, false, 0}}) {
        SCOPED_TRACE(c.level);
        CLiner4TreeManager tree;
        EXPECT_EQ(tree.init(c.level, 0, 0, 32, 32), c.ok);
        EXPECT_EQ(tree.CellCount(), c.cells);
    }
}

TEST(Quadtree, BoxesGoToTheSmallestCellAboveTheirFinestOne) {
    CLiner4TreeManager tree;
    ASSERT_TRUE(tree.init(5, 0, 0, 32, 32));   // finest cells of 1 x 1
    EXPECT_EQ(tree.getPointElem(1.5f, 1.5f), 3u);
    EXPECT_EQ(tree.getPointElem(2.5f, 1.5f), 6u);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float l, t, r, b;
        int cell;
    };
    const Case cases[] = {
        {"r 0.4 at (0.5, 0.5): the parent of its finest cell", 0.1f, 0.1f, 0.9f, 0.9f, 85},
        {"codes 3 and 6 differ in the second bit group", 1.5f, 1.5f, 2.5f, 1.5f, 21},
        {"across the middle: the root", 15, 15, 17, 17, 0},
        // Outside the world: clamped into the edge cells instead of wrapping.
        {"left of the world", -5, 0.2f, -4, 0.4f, 85},
        {"straddling the left edge", -0.5f, 0.2f, 0.5f, 0.4f, 85},
        {"far past the bottom right", 1e30f, 1e30f, inf, inf, 85 + 255},
        {"from far left to far right", -1e30f, 0.2f, 1e30f, 0.4f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTreeList node;
        EXPECT_EQ(tree.getMortonNumber(c.l, c.t, c.r, c.b), c.cell);
        ASSERT_TRUE(tree.regist(c.l, c.t, c.r, c.b, &node));
        EXPECT_EQ(node.getCellIndex(), c.cell);
    }
    CTreeList node;
    EXPECT_FALSE(tree.regist(std::nanf(""), 0, 1, 1, &node));
    EXPECT_EQ(node.getCellIndex(), -1);
}

TEST(Quadtree, PairsComeCellByCellNewestFirstWithTheAncestorsFromTheBottomOfTheStack) {
    CLiner4TreeManager tree;
    ASSERT_TRUE(tree.init(2, 0, 0, 4, 4));
    CTreeList a, b, c, d;
    ASSERT_TRUE(tree.regist(1.5f, 1.5f, 2.5f, 2.5f, &a));   // the root
    ASSERT_TRUE(tree.regist(0.2f, 0.2f, 0.4f, 0.4f, &b));   // cell 1
    ASSERT_TRUE(tree.regist(0.6f, 0.6f, 0.8f, 0.8f, &c));   // cell 1, newer
    ASSERT_TRUE(tree.regist(3.2f, 3.2f, 3.4f, 3.4f, &d));   // cell 4
    ASSERT_EQ(tree.calcAllCollisionList(), 8);
    const std::vector<CTreeList*> expected = {&c, &b, &c, &a, &b, &a, &d, &a};
    EXPECT_EQ(std::vector<CTreeList*>(tree.CheckList().begin(), tree.CheckList().begin() + 8), expected);
    EXPECT_EQ(tree.treeStackCount, 0);

    // A node moved elsewhere leaves its old cell; a destroyed one unlinks itself.
    ASSERT_TRUE(tree.regist(3.6f, 3.6f, 3.8f, 3.8f, &c));
    EXPECT_EQ(c.getCellIndex(), 4);
    {
        CTreeList gone;
        ASSERT_TRUE(tree.regist(0.2f, 0.2f, 0.4f, 0.4f, &gone));
    }
    EXPECT_EQ(tree.calcAllCollisionList(), 8);   // (c,d) (c,a) (d,a) (b,a)
}

TEST(Quadtree, ListNodesLinkBehindAndAtTheEnd) {
    CList head, x, y, z;
    head.add(&x);      // head x
    head.add(&y);      // head y x
    head.insert(&z);   // head y x z
    EXPECT_EQ(head.size(), 4);
    EXPECT_EQ(z.pos(), 3);
    EXPECT_EQ(head.getNext(), &y);
    head.add(&z);      // moved: head z y x
    EXPECT_EQ(head.getNext(), &z);
    EXPECT_EQ(x.getNext(), nullptr);
    EXPECT_TRUE(y.unLink());
    EXPECT_EQ(z.getNext(), &x);
    EXPECT_FALSE(y.unLink());
}

}  // namespace
