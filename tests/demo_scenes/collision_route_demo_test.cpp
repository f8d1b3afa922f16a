// The debug scene CollisionRouteDemo: its frames' hits against brute force,
// and the route taps seen in an offscreen screenshot.
#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "Client/Scenes/CollisionRouteDemo.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/temp_dir.h"

namespace {

using Client::Scenes::CollisionRouteDemo;

// Drives the CollisionRouteDemo scene through the test harness. One test recomputes every overlap
// by brute force and compares it with the hits the scene heard in the same frame. The screenshot
// fixture draws into an offscreen backend, taps tiles and reads the colours back at the tile
// centres, so the route is checked both as data and as pixels. LoadDemo registers the scenes
// before loading one; a failed load does not stop the test there, so callers assert that the
// returned pointer is not null.
CollisionRouteDemo* LoadDemo(Engine::Testing::Harness& h) {
    Client::Scenes::RegisterAll();
    EXPECT_TRUE(h.LoadScene("CollisionRouteDemo"));
    return Engine::FindObjectOfType<CollisionRouteDemo>();
}

TEST(CollisionRouteDemoScene, EveryFramesHitsAreTheWhiteBlackOverlapsOfThatFrame) {
    Engine::Testing::Harness h;
    CollisionRouteDemo* demo = LoadDemo(h);
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->Circles().size(), 300u);
    int framesWithHits = 0;
    for (int frame = 0; frame < 300; ++frame) {
        h.Step();
        std::set<std::pair<int, int>> expected;
        const auto& circles = demo->Circles();
        for (std::size_t i = 0; i < circles.size(); ++i) {
            // The inner loop covers all circles, not just those after i, because a pair is
            // ordered: white index first, black second.
            for (std::size_t k = 0; k < circles.size(); ++k) {
                const auto& a = *circles[i].collider;   // White
                const auto& b = *circles[k].collider;   // Black
                if (a.attributeType != 1 || b.attributeType != 2) continue;
                const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
                const float r = a.size.x + b.size.x;
                // Compares squares, which needs no root; circles that just touch count as a hit.
                if (dx * dx + dy * dy <= r * r) expected.insert({static_cast<int>(i), static_cast<int>(k)});
            }
        }
        const auto& heard = demo->LastHits();
        const std::set<std::pair<int, int>> got(heard.begin(), heard.end());
        // The set would swallow a repeated pair, so its size is held against the raw list first.
        ASSERT_EQ(got.size(), heard.size()) << "frame " << frame << ": a pair heard twice";
        ASSERT_EQ(got, expected) << "frame " << frame;
        framesWithHits += expected.empty() ? 0 : 1;
    }
    // Keeps the comparison from passing on empty sets: over 250 of the 300 frames must have had an
    // overlap.
    EXPECT_GT(framesWithHits, 250);
    EXPECT_NE(demo->StatsText()->GetText().find("hits"), std::string::npos);
}

class CollisionRouteDemoScreenshot : public ::testing::Test {
protected:
    // The backend is handed over to Graphics, and target is kept only as a borrowed pointer for
    // reading the image; it must not be used once TearDown has replaced the backend.
    void SetUp() override {
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        auto offscreen = std::make_unique<Engine::OffscreenBackend>();
        target = offscreen.get();
        Engine::Graphics::SetBackend(std::move(offscreen));
    }
    void TearDown() override {
        Engine::Graphics::SetBackend(nullptr);
        Engine::FontMetrics::SetCurrent(nullptr);
    }
    // Takes a screen point, y up, and turns it into an image row, y down: y 0 reads row height -
    // 1.
    Engine::Color32 At(Engine::Vector2 p) const {
        const auto& image = target->Image();
        return Engine::PixelAt(image, static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
    }
    // Rounds the wanted channel to a byte and allows 3 either way: 0.5 becomes 128, so 125 to 131
    // pass. Alpha is not compared.
    static bool Near(Engine::Color32 got, Engine::Color want) {
        auto close = [](int a, float b) { return std::abs(a - static_cast<int>(b * 255 + 0.5f)) <= 3; };
        return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
    }
    // A failed write ends only this helper, as ASSERT returns from the function it stands in; the
    // test is marked failed but goes on.
    void Save(const char* name) {
        const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");   // keeps the picture for a look
        ASSERT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : dir.Path()) / name));
    }

    Engine::Testing::Harness h;
    Engine::OffscreenBackend* target = nullptr;
    ::Testing::TempDir dir;
};

TEST_F(CollisionRouteDemoScreenshot, TwoTapsTintExactlyTheRouteAndTheIslandHasNone) {
    CollisionRouteDemo* demo = LoadDemo(h);
    ASSERT_NE(demo, nullptr);
    h.Step(5);
    constexpr int n = CollisionRouteDemo::kMazeSize;
    h.Tap(CollisionRouteDemo::TileCenter(0, 0));
    EXPECT_EQ(demo->RouteText()->GetText(), "ゴールをタップ");
    h.Tap(CollisionRouteDemo::TileCenter(12, 12));
    h.Step();
    Save("collision_route_demo.png");

    const auto& route = demo->CurrentRoute();
    ASSERT_FALSE(route.empty());
    // The route holds both its ends, so the number of tiles in the text counts start and goal too.
    EXPECT_EQ(route.front(), demo->Routes().GetTile(0, 0, 0));
    EXPECT_EQ(route.back(), demo->Routes().GetTile(12, 12, 0));
    EXPECT_EQ(demo->RouteText()->GetText(), "ルート " + std::to_string(route.size()) + " マス");
    int tinted = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const auto* tile = demo->Routes().GetTile(x, y, 0);
            // Tiles are matched by pointer, so the route must hold the same objects that GetTile
            // returns.
            const bool onRoute = std::find(route.begin(), route.end(), tile) != route.end();
            const Engine::Color want = onRoute ? CollisionRouteDemo::kRoute
                                               : (tile->isMove ? CollisionRouteDemo::kFloor : CollisionRouteDemo::kWall);
            const Engine::Color32 got = At(CollisionRouteDemo::TileCenter(x, y));
            EXPECT_TRUE(Near(got, want)) << "tile (" << x << "," << y << ") " << int(got.r) << "," << int(got.g) << ","
                                         << int(got.b);
            tinted += onRoute ? 1 : 0;
        }
    }
    // Equal counts mean that the route lists no tile twice and none outside the tiles walked here.
    EXPECT_EQ(tinted, static_cast<int>(route.size()));

    // From the main maze into the walled-in corner: no route, nothing tinted.
    h.Tap(CollisionRouteDemo::TileCenter(4, 12));
    // The tap before this one began a new route although the old one was complete; this one sets
    // its goal.
    h.Tap(CollisionRouteDemo::TileCenter(1, 11));
    h.Step();
    Save("collision_route_demo_island.png");
    EXPECT_EQ(demo->RouteText()->GetText(), "ルートなし");
    EXPECT_TRUE(demo->CurrentRoute().empty());
    // Both ends show the floor colour: they are open tiles, so the route fails for the walls
    // between them, and the taps left no tint.
    EXPECT_TRUE(Near(At(CollisionRouteDemo::TileCenter(4, 12)), CollisionRouteDemo::kFloor));
    EXPECT_TRUE(Near(At(CollisionRouteDemo::TileCenter(1, 11)), CollisionRouteDemo::kFloor));
    // The label is drawn: ink in its rectangle.
    if (Engine::Fonts::Available()) {
        const Engine::Rect r = CollisionRouteDemo::kRouteTextRect;
        int ink = 0;
        // The rectangle is walked in screen points, y up, as At expects; a red value below 120
        // counts as ink.
        for (float y = r.yMin(); y < r.yMax(); ++y)
            for (float x = r.xMin(); x < r.xMax(); ++x) ink += At({x, y}).r < 120 ? 1 : 0;
        EXPECT_GT(ink, 50);
    }
}

TEST(SceneList, EveryListedSceneIsRegistered) {
    Engine::Testing::Harness h;
    Client::Scenes::RegisterAll();
    for (const auto& scene : Client::Scenes::SceneList()) EXPECT_TRUE(Engine::SceneRegistry::Has(scene.name)) << scene.name;
    EXPECT_TRUE(Client::Scenes::IsSceneName("CollisionRouteDemo"));
    // Scene names are matched with their case.
    EXPECT_FALSE(Client::Scenes::IsSceneName("collisionroutedemo"));
}

}  // namespace

#endif  // KANAGRID_DEBUG
