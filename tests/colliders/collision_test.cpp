// Circle against circle, the attribute matrix, result reuse, changes made
// by callbacks, and the hits of random frames against a brute-force test.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "Client/Framework/Colliders/CollisionCalculater.h"
#include "engine/core/log.h"
#include "tests/colliders/collision_fixture.h"

namespace CollidersTest {
namespace {

using Client::Framework::Colliders::CollisionCalculater;

// Calc writes into a result that may hold last frame's values, so each case seeds one first and
// checks what is overwritten and what is kept.
TEST(Circle2Circle, ContactOnTheSecondRimAndThePushThatSeparatesTheFirst) {
    struct Case {
        const char* what;
        Engine::Vector2 p1;
        float r1;
        Engine::Vector2 p2;
        float r2;
        float previousPushX;
        bool hit;
        Engine::Vector3 contact, push;
    };
    // Overlapping case: the centres are 1.5 apart and the radii sum to 2, so the push is the
    // missing 0.5, along the line from the second centre to the first. The contact lies one r2
    // from the second centre, at (0, 1). Equal centres give no direction, so a small fixed push is
    // used, whose x sign follows the previous push and is negative when that was 0.
    const Case cases[] = {
        {"touching (centres 2 apart)", {2, 0}, 1, {0, 0}, 1, 0, true, {1, 0, 0}, {0, 0, 0}},
        {"overlapping", {0, 1.5f}, 1, {0, 0}, 1, 0, true, {0, 1, 0}, {0, 0.5f, 0}},
        {"same centre, new result", {3, 3}, 1, {3, 3}, 2, 0, true, {3, 3, 0}, {-0.03f, 0.03f, 0}},
        {"same centre, last push to the right", {3, 3}, 1, {3, 3}, 2, 0.5f, true, {3, 3, 0}, {0.03f, 0.03f, 0}},
        {"apart", {2.01f, 0}, 1, {0, 0}, 1, 7, false, {9, 9, 9}, {7, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ColliderCircle a(c.p1, c.r1), b(c.p2, c.r2);
        CollisionResult result;
        // Starts as a hit with a contact of nines, so the "apart" case proves that a miss clears
        // the flag but leaves contact and push untouched.
        result.isHit = true;
        result.contactPosision = {9, 9, 9};
        result.pushVector = {c.previousPushX, 0, 0};
        EXPECT_EQ(CollisionCalculater::Calc(result, a, b), c.hit);
        EXPECT_EQ(result.isHit, c.hit);
        EXPECT_NEAR(result.contactPosision.x, c.contact.x, 1e-5f);
        EXPECT_NEAR(result.contactPosision.y, c.contact.y, 1e-5f);
        EXPECT_NEAR(result.pushVector.x, c.push.x, 1e-5f);
        EXPECT_NEAR(result.pushVector.y, c.push.y, 1e-5f);
    }
    // Other shapes never hit and leave the result alone.
    ColliderCircle a({0, 0}, 1), b({0, 0}, 1);
    // Unlike a miss between two circles, an unsupported shape returns false without clearing
    // isHit. Both argument orders are tried, since either side may be the odd one.
    b.shapeType = CollisionConfig::ShapeType::None;
    CollisionResult result;
    result.isHit = true;
    EXPECT_FALSE(CollisionCalculater::Calc(result, a, b));
    EXPECT_FALSE(CollisionCalculater::Calc(result, b, a));
    EXPECT_TRUE(result.isHit);
}

TEST_F(CollisionFixture, OnlyTheRowColliderOfAnEnabledEntryIsToldWithTheOthersParent) {
    // The first argument is the row, the one told; the second is the column, the one it is told
    // of. The reverse entry stays off, so circle 0 hears nothing of circle 1.
    manager->SetAttribute(Attr::White, Attr::Black, true);
    Add(10, 10, 1, Attr::Black);   // 0
    Add(11, 10, 1, Attr::White);   // 1: touches 0
    Add(60, 60, 1, Attr::Black);   // 2
    Add(60, 61, 1, Attr::Black);   // 3: Black-Black, off
    Add(90, 90, 1, 7);             // 4: outside the matrix
    Add(90, 90.5f, 1, Attr::White);  // 5
    manager->OnUpdate();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].told, 1);
    EXPECT_EQ(heard[0].parent, parents[0]);
    EXPECT_EQ(heard[0].result, &manager->resultList[0]);   // the first hit gets the first result
    EXPECT_TRUE(manager->resultList[0].isHit);
    EXPECT_EQ(manager->LastHitCount(), 1);

    // Next frame the results start cleared and are handed out again from the first.
    heard.clear();
    // Nothing has moved, yet the hit is reported again: callbacks come on every update while
    // circles touch, not just on first contact.
    manager->OnUpdate();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].result, &manager->resultList[0]);
}

TEST_F(CollisionFixture, BadRequestsAreRefusedAndLogged) {
    Engine::LogCapture log;
    auto circle = Add(10, 10, 1, Attr::White);
    EXPECT_FALSE(manager->AddCollider(circle));
    EXPECT_TRUE(log.Contains("already added"));
    // The refused second add must grow neither list; an accepted one adds one collider and one
    // result.
    EXPECT_EQ(manager->colliders.size(), 1u);
    EXPECT_EQ(manager->resultList.size(), 1u);
    // Num is the matrix size given to Initialize, so it is one past the last valid index. Reading
    // such an entry, as below, answers false.
    manager->SetAttribute(Attr::Num, Attr::White, true);
    manager->SetAttribute(-1, 0, true);
    EXPECT_EQ(log.Count("SetAttribute"), 2);
    EXPECT_FALSE(manager->GetAttribute(Attr::Num, Attr::White));
}

TEST_F(CollisionFixture, MovesRegisterAtTheNextUpdateAndRemovalsKeepTheResults) {
    manager->SetAttribute(Attr::White, Attr::White, true);
    auto a = Add(10, 10, 1, Attr::White);
    auto b = Add(50, 50, 1, Attr::White);
    manager->OnUpdate();
    EXPECT_FALSE(a->updatePosition);
    // Setting an equal position does not raise the flag, so a circle that stays put is not marked
    // for registering again.
    a->SetPosition(a->position);
    EXPECT_FALSE(a->updatePosition);
    // Now 0.5 from b, well within the radius sum of 2. The flag only marks the move; the hit comes
    // with the next OnUpdate.
    a->SetPosition({49.5f, 50, 0});
    EXPECT_TRUE(a->updatePosition);
    manager->OnUpdate();
    EXPECT_EQ(heard.size(), 1u);

    heard.clear();
    EXPECT_TRUE(manager->RemoveCollider(b));
    // The result list keeps its size of two although one collider is left. A cell index of -1
    // means the node is linked in no cell.
    EXPECT_EQ(manager->resultList.size(), 2u);
    EXPECT_EQ(b->treeList.getCellIndex(), -1);
    manager->OnUpdate();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(manager->RemoveCollider(b));
}

TEST_F(CollisionFixture, ACircleStraddlingTheWorldEdgeSitsInAnEdgeCellAndMeetsItsNeighbour) {
    manager->SetAttribute(Attr::White, Attr::Black, true);
    // The box spans x from -11 to -9 across the world's edge at -10. The neighbour's centre is 1.5
    // away, so the two must still meet.
    auto edge = Add(-10, 50, 1, Attr::White);
    Add(-8.5f, 50, 1, Attr::Black);
    auto outside = Add(-200, 1e9f, 1, Attr::Black);   // far out: clamped, no overflow
    manager->OnUpdate();
    EXPECT_GE(edge->treeList.getCellIndex(), 0);
    EXPECT_GE(outside->treeList.getCellIndex(), 0);
    // Clamping affects only the cell, not the distance test, so the far circle shares the edge
    // cells without causing a hit.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].parent, parents[1]);
}

TEST_F(CollisionFixture, ANaNPositionStaysOutOfTheTreeUntilAValidOne) {
    manager->SetAttribute(Attr::White, Attr::Black, true);
    Add(20, 20, 1, Attr::Black);
    auto a = Add(std::nanf(""), 20, 1, Attr::White);
    Engine::LogCapture log;
    manager->OnUpdate();
    EXPECT_TRUE(log.Contains("NaN"));
    EXPECT_EQ(a->treeList.getCellIndex(), -1);
    EXPECT_TRUE(heard.empty());
    // A valid position is enough to bring the circle back; it need not be removed and added again.
    a->SetPosition({20.5f, 20, 0});
    manager->OnUpdate();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(CollisionFixture, ThreeHundredCirclesAtOnePointHitInEveryPairAndTheBuffersGrow) {
    manager->SetAttribute(Attr::White, Attr::White, true);
    // The point (64, 64) is the middle of the world, so every box straddles it and lands in the
    // root cell. That makes 300 * 299 / 2 = 44850 pairs, far more than the 300 results the adds
    // made.
    for (int i = 0; i < 300; ++i) Add(64, 64, 1, Attr::White);
    Engine::LogCapture log;
    manager->OnUpdate();
    EXPECT_EQ(manager->LastPairCount(), 44850);
    EXPECT_EQ(manager->LastHitCount(), 44850);
    ASSERT_EQ(heard.size(), 44850u);
    EXPECT_TRUE(log.Contains("grown"));
    std::set<std::pair<int, const Engine::Object*>> pairs;
    for (std::size_t j = 0; j < heard.size(); ++j) {
        // Compares addresses after the pass, so a result already given to a callback must not move
        // when the list grows.
        ASSERT_EQ(heard[j].result, &manager->resultList[j]);
        pairs.insert({heard[j].told, heard[j].parent});
    }
    EXPECT_EQ(pairs.size(), 44850u);
    EXPECT_GE(manager->resultList.size(), 44851u);
}

TEST_F(CollisionFixture, CollidersRemovedByACallbackLeaveTheRestOfThePassAndAddedOnesJoinNextFrame) {
    manager->SetAttribute(Attr::White, Attr::White, true);
    // Three circles at one point: three pairs. The first callback removes a
    // circle and drops the test's last reference to it.
    for (int i = 0; i < 3; ++i) Add(30, 30, 1, Attr::White);
    std::shared_ptr<ColliderCircle> late;
    int calls = 0;
    for (auto& c : circles) {
        c->onCollision = [&, id = c->uniqId](CollisionResult& r) {
            heard.push_back({id, r.parent.Get(), &r, r.pushVector});
            // Only the first call changes the colliders. Later ones must stop here, because the
            // loop below would read through the slot of circles that was reset to null.
            if (calls++ > 0) return;
            for (auto& other : circles) {
                // Picks the third circle, neither the one told nor the one it was told of, so both
                // pairs still to come contain it.
                if (other->uniqId != id && other->parent.Get() != r.parent.Get()) {
                    manager->RemoveCollider(other);
                    other.reset();
                    break;
                }
            }
            late = std::make_shared<ColliderCircle>(Engine::Vector2{30, 30}, 1.0f);
            late->attributeType = Attr::White;
            late->uniqId = 99;
            late->onCollision = [&](CollisionResult& lr) { heard.push_back({99, lr.parent.Get(), &lr, lr.pushVector}); };
            manager->AddCollider(late);
        };
    }
    manager->OnUpdate();
    EXPECT_EQ(heard.size(), 1u);   // the other two pairs held the removed circle
    // Three, less the one removed, plus the late one, which is in the list already but takes no
    // part in this pass.
    EXPECT_EQ(manager->colliders.size(), 3u);
    heard.clear();
    manager->OnUpdate();
    EXPECT_EQ(heard.size(), 3u);   // the two left and the late one
}

TEST_F(CollisionFixture, EachFrameHitsEqualABruteForceTestThroughTheMatrixEachPairOnce) {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // White hears of Black and of White; Robot and Black hear of each other both ways.
    manager->SetAttribute(Attr::White, Attr::Black, true);
    manager->SetAttribute(Attr::White, Attr::White, true);
    manager->SetAttribute(Attr::Robot, Attr::Black, true);
    manager->SetAttribute(Attr::Black, Attr::Robot, true);
    // Added at one point only to exist; each frame moves them all before its update. The
    // attributes cycle through 1, 2 and 3.
    for (int i = 0; i < 400; ++i) Add(0, 0, uniform(0.2f, 4), 1 + i % 3);
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        for (auto& c : circles) c->SetPosition({uniform(-20, 148), uniform(-20, 148), 0});   // some outside the world
        heard.clear();
        manager->OnUpdate();

        std::set<std::pair<int, int>> expected;   // (told, other)
        for (std::size_t i = 0; i < circles.size(); ++i) {
            for (std::size_t k = i + 1; k < circles.size(); ++k) {
                const auto& a = *circles[i];
                const auto& b = *circles[k];
                const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
                const float rr = a.size.x + b.size.x;
                // Strictly greater, so circles that just touch count as a hit, as they do in Calc.
                if (dx * dx + dy * dy > rr * rr) continue;
                const bool ab = manager->GetAttribute(a.attributeType, b.attributeType);
                const bool ba = manager->GetAttribute(b.attributeType, a.attributeType);
                if (ab && !ba) expected.insert({a.uniqId, b.uniqId});
                if (ba && !ab) expected.insert({b.uniqId, a.uniqId});
                // With both entries on, the told side is left open, so the key is -1 and the index
                // pair. Circles 12 and 345 give 12345; 400 circles stay below the factor 1000, so
                // keys cannot clash.
                if (ab && ba) expected.insert({-1, static_cast<int>(i * 1000 + k)});   // either may be told
            }
        }
        std::set<std::pair<int, int>> got;
        for (const auto& h : heard) {
            // Add fills parents and circles in step, so a parent's index is also its circle's
            // uniqId.
            const int other = static_cast<int>(std::find(parents.begin(), parents.end(), h.parent) - parents.begin());
            const int lo = std::min(h.told, other), hi = std::max(h.told, other);
            const bool both = manager->GetAttribute(circles[static_cast<std::size_t>(h.told)]->attributeType,
                                                    circles[static_cast<std::size_t>(other)]->attributeType) &&
                              manager->GetAttribute(circles[static_cast<std::size_t>(other)]->attributeType,
                                                    circles[static_cast<std::size_t>(h.told)]->attributeType);
            // Ordering the ids as lo and hi gives the same key whichever side was told. A failed
            // insert therefore means the pair was reported twice, which comparing the sets alone
            // would hide.
            EXPECT_TRUE(got.insert(both ? std::pair{-1, lo * 1000 + hi} : std::pair{h.told, other}).second)
                << "a pair heard twice";
        }
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
}  // namespace CollidersTest
