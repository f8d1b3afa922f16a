/*
 * Exercises the circle-collision service and the route grid side by side on one canvas, in debug
 * builds only. Build makes the two labels, then seeded circles with colliders, then a grid of maze
 * tiles. Each Update moves the circles, runs the collision pass and draws from its results; the
 * White circles' callbacks fill push and lastHits during that pass, and push is spent at the start
 * of the next Update. The maze half changes only on taps: startTile and route hold its state, and
 * PaintMaze redraws it from them.
 */
#ifdef KANAGRID_DEBUG

#include "Client/Scenes/CollisionRouteDemo.h"

#include <chrono>
#include <random>

#include <fmt/format.h>

#include "Client/Framework/Colliders/CollisionManager.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

using Client::Framework::Colliders::ColliderCircle;
using Client::Framework::Colliders::CollisionConfig;
using Client::Framework::Colliders::CollisionManager;
using Client::Framework::Colliders::CollisionResult;
using Game::Controllers::Tile;

namespace {

// The x bounds serve for y too, in placing, bouncing and drawing alike, so the world has to stay
// square.
constexpr float kWorldMin = CollisionManager::WORLD_LEFT;
constexpr float kWorldMax = CollisionManager::WORLD_RIGHT;
constexpr Engine::Color kFieldBack{0.55f, 0.6f, 0.7f, 1};

// The raycast is off so that a label never takes a tap meant for a tile.
Engine::Text* Label(Engine::RectTransform* rect, int fontSize) {
    auto* text = rect->GetGameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(kInk);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

// Built on the first call and shared afterwards. An entry's index is x + y * 13: x 4, y 1 is entry
// 17, a floor.
const std::vector<int>& CollisionRouteDemo::MazeData() {
    // 1 floor, 2 wall. The three-by-three corner at the bottom left is an island.
    static const std::vector<int> maze = {
        1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1,  //
        1, 2, 2, 2, 1, 2, 1, 2, 2, 2, 2, 2, 1,  //
        1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 1,  //
        1, 2, 1, 2, 2, 2, 2, 2, 1, 2, 1, 2, 1,  //
        1, 1, 1, 2, 1, 1, 1, 2, 1, 2, 1, 1, 1,  //
        2, 2, 1, 2, 1, 2, 1, 1, 1, 2, 2, 2, 1,  //
        1, 1, 1, 2, 1, 2, 2, 2, 2, 2, 1, 1, 1,  //
        1, 2, 2, 2, 1, 1, 1, 1, 1, 2, 1, 2, 2,  //
        1, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1, 1, 1,  //
        2, 2, 2, 2, 1, 2, 1, 2, 1, 2, 2, 2, 1,  //
        1, 1, 1, 2, 1, 2, 1, 2, 1, 1, 1, 2, 1,  //
        1, 1, 1, 2, 1, 2, 2, 2, 2, 2, 1, 2, 1,  //
        1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1,  //
    };
    return maze;
}

// Rows count down from the top while the screen's y counts up, so y is flipped. Tile (0, 0) gives
// (112 + 16, 64 + 12.5 * 32) = (128, 464); tile (12, 12) gives (512, 80).
Engine::Vector2 CollisionRouteDemo::TileCenter(int x, int y) {
    return {kMazeOrigin.x + (static_cast<float>(x) + 0.5f) * kTilePitch,
            kMazeOrigin.y + (static_cast<float>(kMazeSize - 1 - y) + 0.5f) * kTilePitch};
}

// The labels come before BuildMaze, which writes the first prompt into routeText. Update does
// nothing until BuildCircles has set collisions.
void CollisionRouteDemo::Build(Engine::RectTransform* canvas) {
    Engine::RectTransform* field = Box("Field", canvas, kFieldRect);
    field->GetGameObject()->AddComponent<Engine::Image>()->SetColor(kFieldBack);
    statsText = Label(Box("Stats", canvas, kStatsRect), 22);
    routeText = Label(Box("RouteText", canvas, kRouteTextRect), 28);
    BuildCircles(field);
    BuildMaze(canvas);
}

void CollisionRouteDemo::BuildCircles(Engine::RectTransform* field) {
    collisions = CollisionManager::Instance();
    collisions->Initialize(CollisionConfig::AttributeType::Num,
                           Engine::Rect::MinMaxRect(kWorldMin, CollisionManager::WORLD_TOP, kWorldMax,
                                                    CollisionManager::WORLD_BOTTOM));
    collisions->SetAttribute(CollisionConfig::AttributeType::White, CollisionConfig::AttributeType::Black, true);
    // Pixels per world unit: 600 / 148, about 4.05. The same factor sizes the discs and places
    // them in Update.
    fieldScale = kFieldRect.width / (kWorldMax - kWorldMin);
    const auto disc = Framework::Core::ResourceManager::Instance()->GetSprite(kUiSpriteSheet, "circle");

    // The fixed seed repeats the same layout on each run. Each circle draws radius, x, y, angle
    // and speed in that order, so adding or moving a draw changes the circles that follow.
    std::mt19937 random(kSeed);
    auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    circles.resize(kCircleCount);
    for (int i = 0; i < kCircleCount; ++i) {
        Circle& c = circles[static_cast<std::size_t>(i)];
        const float radius = uniform(1.2f, 2.8f);
        // The centre is kept a radius away from the edges, so a circle starts wholly inside the
        // world.
        c.collider = std::make_shared<ColliderCircle>(
            Engine::Vector2{uniform(kWorldMin + radius, kWorldMax - radius), uniform(kWorldMin + radius, kWorldMax - radius)},
            radius);
        const float angle = uniform(0, 6.2831853f);
        const float speed = uniform(10, 30);
        c.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        const bool white = i % 2 == 0;
        c.collider->uniqId = i;
        c.collider->attributeType = white ? CollisionConfig::AttributeType::White : CollisionConfig::AttributeType::Black;

        auto* rect = Engine::GameObject::Create<Engine::RectTransform>("Circle" + std::to_string(i), field)
                         ->GetTransformAs<Engine::RectTransform>();
        // Anchored to the field's bottom-left corner, because Update gives positions measured from
        // there.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({2 * radius * fieldScale, 2 * radius * fieldScale});
        c.image = rect->GetGameObject()->AddComponent<Engine::Image>();
        c.image->SetSprite(disc);
        c.image->SetColor(white ? kWhite : kBlack);
        c.image->SetRaycastTarget(false);
        // A hit reports the other collider by its parent object, so each circle needs a parent of
        // its own and an entry in indexOfParent.
        c.collider->parent = rect->GetGameObject();
        indexOfParent[rect->GetGameObject()] = i;
        if (white) {
            // Runs inside OnUpdate, so it only records: moving the circle here would change the
            // positions seen by the pass's later tests. Pushes add up when several Black circles
            // are touched. A parent that isn't in the map is noted as -1.
            c.collider->onCollision = [this, i](CollisionResult& result) {
                circles[static_cast<std::size_t>(i)].push += result.pushVector;
                const auto other = indexOfParent.find(result.parent.Get());
                lastHits.emplace_back(i, other == indexOfParent.end() ? -1 : other->second);
            };
        }
        collisions->AddCollider(c.collider);
    }
}

// Makes the route grid from MazeData, then one image per tile, stored at x + y * kMazeSize as
// TileImage expects. Tiles are 30 wide on a pitch of 32, which leaves a 2 pixel gap. PaintMaze
// needs all the images, so it runs after the loops.
void CollisionRouteDemo::BuildMaze(Engine::RectTransform* canvas) {
    routes.CreateWorld(kMazeSize, kMazeSize, 0, kWallId, kFloorId);
    routes.CreateFloor(MazeData(), 0);
    tileImages.resize(static_cast<std::size_t>(kMazeSize * kMazeSize));
    for (int y = 0; y < kMazeSize; ++y) {
        for (int x = 0; x < kMazeSize; ++x) {
            const Engine::Vector2 centre = TileCenter(x, y);
            const float size = kTilePitch - 2;
            auto* rect = Box(fmt::format("Tile{}_{}", x, y), canvas,
                             {centre.x - size / 2, centre.y - size / 2, size, size});
            auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
            tileImages[static_cast<std::size_t>(x + y * kMazeSize)] = image;
            // A wall keeps its image but gets no button, so it can't be tapped.
            if (!routes.GetTile(x, y, 0)->isMove) continue;
            auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
            button->SetTargetGraphic(image);
            button->SetTransition(Engine::Selectable::Transition::None);   // the tint is the route's
            button->onClick.AddListener(this, [this, x, y] { OnTileTapped(x, y); });
        }
    }
    PaintMaze();
    routeText->SetText("スタートをタップ");
}

// Paints in layers, later ones winning: floor and walls, then the route, then the start tile.
void CollisionRouteDemo::PaintMaze() {
    for (int y = 0; y < kMazeSize; ++y)
        for (int x = 0; x < kMazeSize; ++x) TileImage(x, y)->SetColor(routes.GetTile(x, y, 0)->isMove ? kFloor : kWall);
    for (Tile* tile : route) TileImage(static_cast<int>(tile->position.x), static_cast<int>(tile->position.y))->SetColor(kRoute);
    if (startTile)
        TileImage(static_cast<int>(startTile->position.x), static_cast<int>(startTile->position.y))->SetColor(kStart);
}

// startTile tells which tap this is: null means the tap picks a start, otherwise it picks the
// goal. The search then clears startTile again, so the next tap begins a new route. Walls are
// refused here as well, since the method is public and can be called without a button.
void CollisionRouteDemo::OnTileTapped(int x, int y) {
    Tile* tile = routes.GetTile(x, y, 0);
    if (!tile || !tile->isMove) return;
    if (!startTile) {
        route.clear();
        startTile = tile;
        routeText->SetText("ゴールをタップ");
    } else {
        route.clear();
        const bool found = routes.SerchRoute(startTile, tile, route);
        startTile = nullptr;
        routeText->SetText(found ? fmt::format("ルート {} マス", route.size()) : std::string("ルートなし"));
    }
    PaintMaze();
}

void CollisionRouteDemo::OnDestroy() {
    // The callbacks point at this component: none may run once it is gone.
    for (Circle& c : circles) {
        c.collider->onCollision = [](CollisionResult&) {};
        // The manager is tested because it may already be gone when this component is destroyed.
        if (collisions) collisions->RemoveCollider(c.collider);
    }
}

// Moves every circle before the collision pass and draws after it, so that positions, tint and
// label all belong to the same frame.
void CollisionRouteDemo::Update() {
    if (!collisions) return;
    const float dt = Engine::Time::DeltaTime();
    for (Circle& c : circles) {
        Engine::Vector3 p = c.collider->position + c.push;
        c.push = {};
        p.x += c.velocity.x * dt;
        p.y += c.velocity.y * dt;
        // size.x is the circle's radius. With a radius of 2, an x of -9 would reach -11, past the
        // edge at -10, so x becomes -8 and the speed turns positive.
        const float r = c.collider->size.x;
        // Bounce off the world's edges.
        if (p.x - r < kWorldMin) { p.x = kWorldMin + r; c.velocity.x = std::abs(c.velocity.x); }
        // The sign is forced rather than flipped: a circle pushed over the edge while already
        // heading inwards would otherwise be turned back out.
        if (p.x + r > kWorldMax) { p.x = kWorldMax - r; c.velocity.x = -std::abs(c.velocity.x); }
        if (p.y - r < kWorldMin) { p.y = kWorldMin + r; c.velocity.y = std::abs(c.velocity.y); }
        if (p.y + r > kWorldMax) { p.y = kWorldMax - r; c.velocity.y = -std::abs(c.velocity.y); }
        c.collider->SetPosition(p);
    }
    // Must come before OnUpdate, whose callbacks append this frame's hits.
    lastHits.clear();
    const auto begin = std::chrono::steady_clock::now();
    collisions->OnUpdate();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;

    // One flag per circle, so several hits on one White circle tint it once. Only the first index
    // of a pair is used; Black circles keep their colour.
    std::vector<char> hit(circles.size(), 0);
    for (const auto& [white, black] : lastHits) hit[static_cast<std::size_t>(white)] = 1;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        Circle& c = circles[i];
        const bool white = c.collider->attributeType == CollisionConfig::AttributeType::White;
        c.image->SetColor(hit[i] ? kHit : (white ? kWhite : kBlack));
        // Maps world to field pixels: a world x of 64 gives 74 * 600 / 148 = 300, the middle of
        // the field.
        c.image->GetGameObject()->GetTransformAs<Engine::RectTransform>()->SetAnchoredPosition(
            {(c.collider->position.x - kWorldMin) * fieldScale, (c.collider->position.y - kWorldMin) * fieldScale});
    }
    statsText->SetText(fmt::format("pairs {}  hits {}  OnUpdate {:.3f} ms", collisions->LastPairCount(),
                                   collisions->LastHitCount(), spent.count()));
}

void RegisterCollisionRouteDemo() {
    Engine::SceneRegistry::Register("CollisionRouteDemo", [](Engine::Scene&) {
        Engine::GameObject* canvasObject = NewSceneCanvas(kPaper);
        canvasObject->AddComponent<CollisionRouteDemo>()->Build(canvasObject->GetTransformAs<Engine::RectTransform>());
    });
}

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
