#pragma once
// The circle-collision service of a scene: keeps the colliders, registers
// moved ones again in a linear quadtree, filters the tree's candidate pairs
// through an attribute matrix, tests circle against circle and tells the
// first collider of each hit.
//
//   auto* collisions = CollisionManager::Instance();
//   collisions->Initialize(CollisionConfig::AttributeType::Num, Engine::Rect::MinMaxRect(-10, -10, 138, 138));
//   collisions->SetAttribute(White, Black, true);   // White colliders hear of Black ones
//   collisions->AddCollider(circle);
//   ... once a frame: collisions->OnUpdate();
//
// A pair (A, B) in the tree's order is tested when attributes[A][B] is set
// (A is told, with B's parent) or else when attributes[B][A] is (B is told);
// the second collider hears nothing. The j-th hit of a frame gets
// resultList[j]; the results are reused from frame to frame.
//
// Changes during OnUpdate (from a callback): a removed collider drops out of
// the rest of that pass and stays alive until the pass ends; an added one
// takes part from the next update. Initialize and OnUpdate are refused inside
// a pass. A collider belongs to one manager at a time; adding it again is
// refused. Every refusal is logged.

#include <deque>
#include <memory>
#include <vector>

#include "Client/Framework/Colliders/CLiner4TreeManager.h"
#include "Client/Framework/Colliders/ColliderBase.h"
#include "Client/Framework/Colliders/CollisionCalculater.h"
#include "Client/Framework/Colliders/CollisionConfig.h"
#include "Client/Framework/Core/Singletons.h"
#include "engine/math/rect.h"

namespace Client::Framework::Colliders {

class CollisionManager : public Core::SceneSingleton<CollisionManager> {
    ENGINE_COMPONENT(CollisionManager, "Client.Framework.Colliders.CollisionManager")

public:
    static constexpr int PARTITION_LEVEL = 5;
    static constexpr float WORLD_LEFT = -10;
    static constexpr float WORLD_TOP = -10;
    static constexpr float WORLD_RIGHT = 138;
    static constexpr float WORLD_BOTTOM = 138;

    CollisionManager();
    ~CollisionManager() override;

    std::vector<std::shared_ptr<ColliderBase>> colliders;   // in insertion order
    std::unique_ptr<CLiner4TreeManager> m_pTreeManager;
    std::deque<CollisionResult> resultList;                 // references stay valid as it grows

    using Core::SceneSingleton<CollisionManager>::Initialize;
    // An attributeCount x attributeCount matrix, all false; an empty result
    // list; the quadtree at PARTITION_LEVEL over worldSize. Colliders already
    // added are registered again at the next update.
    void Initialize(int attributeCount, Engine::Rect worldSize);
    bool IsInitialized() const { return m_pTreeManager != nullptr; }

    // Appends the collider and one result, and registers it in the tree.
    bool AddCollider(const std::shared_ptr<ColliderBase>& collider);
    // Removes it from the list and the tree; resultList keeps its length.
    bool RemoveCollider(const std::shared_ptr<ColliderBase>& collider);
    // Links the collider's node into the cell of its circle's box (x ± r,
    // y ± r); a NaN in that box is logged and leaves it out of the tree.
    void RegistTree(ColliderBase& collider);
    void RemoveTree(ColliderBase& collider);

    // Sets entry [type1][type2]; indices outside the matrix are refused.
    void SetAttribute(int type1, int type2, bool active);
    bool GetAttribute(int type1, int type2) const;
    int AttributeCount() const { return attributeCount_; }

    // The frame's step: registers moved colliders again, lists the pairs,
    // tests them and calls back.
    void OnUpdate();

    // Of the last OnUpdate: candidate pairs listed by the tree, and hits.
    int LastPairCount() const { return lastPairs_; }
    int LastHitCount() const { return lastHits_; }

private:
    bool TakesPart(const ColliderBase* collider) const;

    int attributeCount_ = 0;
    std::vector<char> attributes_;   // row-major attributeCount_ x attributeCount_
    bool inPass_ = false;
    std::vector<std::shared_ptr<ColliderBase>> removedInPass_;
    int lastPairs_ = 0;
    int lastHits_ = 0;
};

}  // namespace Client::Framework::Colliders
