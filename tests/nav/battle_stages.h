#pragma once
// The merge battle's row of stages as plain scenery: 13 x 13 cells per
// stage, stage s centred at x = 15 s, cell (row, col) centred at
// (15 s + row - 6, 0, col - 6); floor cubes with their top at 0, wall cubes
// standing on the ground (0 to 1), nothing in a hole. Stage 1 loses ten
// cells and keeps two single-cell islands (78 and 90), stage 2 has a wall
// across cells 83-85. A walkway one cell wide, top at 0, bridges the 2-unit
// gap from each stage's goal (cell 162) to the next stage's start (cell 6).
// Shared by the navigation tests and benchmark.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"

namespace BattleStages {

enum class Ground { None, Floor, Wall };

constexpr int kSize = 13;
constexpr float kStageStep = 15;

inline Ground GroundOf(int stage, int cell) {
    if (stage == 1)
        for (int hole : {65, 66, 76, 77, 79, 89, 91, 92, 102, 103})
            if (cell == hole) return Ground::None;
    if (stage == 2 && cell >= 83 && cell <= 85) return Ground::Wall;
    return Ground::Floor;
}

// The centre of a cell at ground level.
inline Engine::Vector3 CellCentre(int stage, int cell) {
    return {kStageStep * static_cast<float>(stage) + static_cast<float>(cell / kSize - 6), 0,
            static_cast<float>(cell % kSize - 6)};
}

inline Engine::BoxCollider* Block(Engine::Transform* parent, const std::string& name, Engine::Vector3 position,
                                  Engine::Vector3 size = {1, 1, 1}) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(position);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

// Stages first..last under parent, with the walkways between them.
inline void Build(Engine::Transform* parent, int first = 1, int last = 10) {
    for (int s = first; s <= last; ++s) {
        Engine::GameObject* stage = Engine::GameObject::Create("Stage" + std::to_string(s), parent);
        for (int cell = 0; cell < kSize * kSize; ++cell) {
            const Ground g = GroundOf(s, cell);
            if (g == Ground::None) continue;
            Engine::Vector3 p = CellCentre(s, cell);
            p.y = g == Ground::Wall ? 0.5f : -0.5f;
            Block(stage->GetTransform(), g == Ground::Wall ? "Wall" : "Floor", p);
        }
        if (s < last) Block(stage->GetTransform(), "Walkway", {kStageStep * static_cast<float>(s) + 7.5f, -0.5f, 0}, {2, 1, 1});
    }
}

}  // namespace BattleStages
