#pragma once
// The debug scene "CollisionRouteDemo": the circle-collision service and the
// route grid at work.
//
// Top: 300 seeded circles, half White and half Black, bounce inside the
// collision world (-10, -10)-(138, 138); only [White][Black] is on, so a
// White circle hears of each Black one it touches, is tinted red for that
// frame and is pushed out by the hit's pushVector (applied before the next
// frame's move, so that every test of a frame sees the same positions).
// A label shows the frame's candidate pairs, hits and OnUpdate time.
// Bottom: a 13 x 13 maze layer with an island. Tap a floor tile for the
// start and another for the end: the route's tiles are tinted, or
// "ルートなし" shows. A third tap starts again.

#ifdef KANAGRID_DEBUG

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Client/Framework/Colliders/ColliderBase.h"
#include "Client/Framework/Colliders/CollisionManager.h"
#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Controllers/RouteController.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Client::Scenes {

class CollisionRouteDemo : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CollisionRouteDemo, "Client.Scenes.CollisionRouteDemo")

public:
    static constexpr int kCircleCount = 300;
    static constexpr unsigned kSeed = 32;
    static constexpr int kMazeSize = 13;
    static constexpr int kFloorId = 1;
    static constexpr int kWallId = 2;
    // Screen rectangles (bottom-left origin, 640 x 1136).
    static constexpr Engine::Rect kFieldRect{20, 520, 600, 600};
    static constexpr Engine::Rect kStatsRect{20, 484, 600, 32};
    static constexpr float kTilePitch = 32;
    static constexpr Engine::Vector2 kMazeOrigin{112, 64};   // bottom-left of the maze
    static constexpr Engine::Rect kRouteTextRect{20, 12, 600, 44};

    static constexpr Engine::Color kFloor{0.93f, 0.93f, 0.9f, 1};
    static constexpr Engine::Color kWall{0.3f, 0.32f, 0.4f, 1};
    static constexpr Engine::Color kStart{0.3f, 0.55f, 0.95f, 1};
    static constexpr Engine::Color kRoute{1, 0.6f, 0.15f, 1};
    static constexpr Engine::Color kWhite{0.97f, 0.97f, 0.97f, 1};
    static constexpr Engine::Color kBlack{0.1f, 0.1f, 0.14f, 1};
    static constexpr Engine::Color kHit{0.9f, 0.15f, 0.15f, 1};

    struct Circle {
        std::shared_ptr<Framework::Colliders::ColliderCircle> collider;
        Engine::Vector2 velocity;         // world units per second
        Engine::Vector3 push;             // pushes heard this frame
        Engine::Image* image = nullptr;
    };

    // The maze: row-major ids, row 0 at the top.
    static const std::vector<int>& MazeData();

    void Build(Engine::RectTransform* canvas);

    const std::vector<Circle>& Circles() const { return circles; }
    // The (White, Black) circle indices of this frame's hits, as heard.
    const std::vector<std::pair<int, int>>& LastHits() const { return lastHits; }
    Game::Controllers::RouteController& Routes() { return routes; }
    // The screen centre of maze tile (x, y).
    static Engine::Vector2 TileCenter(int x, int y);
    Engine::Image* TileImage(int x, int y) const { return tileImages[static_cast<std::size_t>(x + y * kMazeSize)]; }
    Engine::Text* RouteText() const { return routeText; }
    Engine::Text* StatsText() const { return statsText; }
    const std::vector<Game::Controllers::Tile*>& CurrentRoute() const { return route; }

    void OnTileTapped(int x, int y);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCircles(Engine::RectTransform* field);
    void BuildMaze(Engine::RectTransform* canvas);
    void PaintMaze();

    Engine::Ref<Framework::Colliders::CollisionManager> collisions;
    std::vector<Circle> circles;
    std::vector<std::pair<int, int>> lastHits;
    std::unordered_map<const Engine::Object*, int> indexOfParent;   // circle index by its collider's parent
    Engine::Text* statsText = nullptr;
    Engine::Text* routeText = nullptr;
    float fieldScale = 1;

    Game::Controllers::RouteController routes;
    std::vector<Engine::Image*> tileImages;
    Game::Controllers::Tile* startTile = nullptr;
    std::vector<Game::Controllers::Tile*> route;
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
