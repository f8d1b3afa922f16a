#pragma once
// A navigation surface over hand-placed scenery or the battle's stages, and
// agents that only plan.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/testing/harness.h"
#include "tests/nav/battle_stages.h"

namespace NavTest {

using namespace Engine;

inline float DistanceXZ(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether the battle stages have floor (or a walkway) under p.
inline bool OnStageFloor(Vector3 p) {
    for (int s = 1; s <= 10; ++s) {
        const float x = p.x - BattleStages::kStageStep * static_cast<float>(s);
        if (x >= 6.5f && x <= 8.5f && std::fabs(p.z) <= 0.5f && s < 10) return true;
        if (std::fabs(x) > 6.5f || std::fabs(p.z) > 6.5f) continue;
        const int row = std::min(12, static_cast<int>(std::floor(x + 6.5f)));
        const int col = std::min(12, static_cast<int>(std::floor(p.z + 6.5f)));
        return BattleStages::GroundOf(s, row * 13 + col) == BattleStages::Ground::Floor;
    }
    return false;
}

// How far the path keeps from anything that is not floor: the largest
// radius (to 0.01) of a disc that stands on floor at every point of it.
inline float Clearance(const std::vector<Vector3>& corners) {
    float clearance = 1;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vector3 a = corners[i - 1], b = corners[i];
        const int samples = 1 + static_cast<int>(DistanceXZ(a, b) / 0.02f);
        for (int k = 0; k <= samples; ++k) {
            const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(k) / static_cast<float>(samples));
            for (float r = 0; r <= clearance; r += 0.01f) {
                bool on = true;
                for (int d = 0; d < 16 && on; ++d) {
                    const float angle = static_cast<float>(d) * Mathf::PI / 8;
                    on = OnStageFloor({p.x + std::cos(angle) * r, 0, p.z + std::sin(angle) * r});
                }
                if (!on) {
                    clearance = std::max(0.0f, r - 0.01f);
                    break;
                }
            }
        }
    }
    return clearance;
}

class NavFixture : public ::testing::Test {
protected:
    // A surface with the battle's settings (one tile per stage) on a root
    // that holds the scenery.
    NavMeshSurface* MakeSurface(float tileSize = 15) {
        root_ = GameObject::Create("Field");
        auto* s = root_->AddComponent<NavMeshSurface>();
        s->tileSize = tileSize;
        return s;
    }
    Transform* Root() { return root_->GetTransform(); }

    static NavMeshAgent* MakeAgent(Vector3 position, const std::string& name = "agent") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = a->angularSpeed = a->acceleration = 0;
        return a;
    }

    // Asks and lets one frame's nav step plan.
    void Plan(NavMeshAgent* agent, Vector3 destination) {
        ASSERT_TRUE(agent->SetDestination(destination));
        h.Step();
        ASSERT_FALSE(agent->PathPending());
    }

    Testing::Harness h;
    GameObject* root_ = nullptr;
};

}  // namespace NavTest
