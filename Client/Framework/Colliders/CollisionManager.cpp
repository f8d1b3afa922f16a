/*
 * Holds the colliders, the tree and the attribute matrix, and runs the collision pass. Initialize
 * has to come before AddCollider; OnUpdate then registers moved colliders again, takes candidate
 * pairs from the tree, filters them by attribute, tests them exactly and calls one collider's
 * callback per hit. inPass_ marks the time when callbacks run: colliders added then wait for the
 * next update, and removed ones are kept alive until the pass ends.
 */
#include "Client/Framework/Colliders/CollisionManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace Client::Framework::Colliders {

namespace {
constexpr const char* kTag = "[CollisionManager] ";
}

CollisionManager::CollisionManager() = default;

CollisionManager::~CollisionManager() {
    // The colliders may outlive the scene: they leave this manager and its tree.
    for (const auto& collider : colliders) {
        // A collider kept by its owner would otherwise point to a destroyed cell and manager; with
        // manager_ null it can be added elsewhere.
        collider->treeList.unLink();
        collider->treeList.registCell(nullptr);
        collider->manager_ = nullptr;
    }
}

void CollisionManager::Initialize(int attributeCount, Engine::Rect worldSize) {
    // A new tree would destroy the pair list that OnUpdate is still reading.
    if (inPass_) {
        Engine::Log::Error(std::string(kTag) + "Initialize during a collision pass is refused");
        return;
    }
    attributeCount_ = std::max(attributeCount, 0);
    // Starts with every attribute pair off, so nothing collides until SetAttribute enables it.
    attributes_.assign(static_cast<std::size_t>(attributeCount_) * static_cast<std::size_t>(attributeCount_), 0);
    resultList.clear();
    auto tree = std::make_unique<CLiner4TreeManager>();
    tree->init(PARTITION_LEVEL, worldSize.xMin(), worldSize.yMin(), worldSize.xMax(), worldSize.yMax());
    // Unlinks every node from the old tree's cells before they go.
    m_pTreeManager = std::move(tree);
    for (const auto& collider : colliders) {
        collider->treeList.unLink();
        collider->treeList.registCell(nullptr);
        // The new tree is empty; this makes the next OnUpdate link each collider into it.
        collider->updatePosition = true;
    }
}

bool CollisionManager::AddCollider(const std::shared_ptr<ColliderBase>& collider) {
    if (!collider) return false;
    if (!m_pTreeManager) {
        Engine::Log::Error(std::string(kTag) + "AddCollider before Initialize is refused");
        return false;
    }
    // A collider has a single tree node, so it can belong to only one manager at a time.
    if (collider->manager_) {
        Engine::Log::Error(std::string(kTag) + "the collider " + std::to_string(collider->uniqId) +
                           " is already added; refused");
        return false;
    }
    collider->manager_ = this;
    colliders.push_back(collider);
    resultList.emplace_back();
    if (inPass_) {
        collider->updatePosition = true;   // joins at the next update
    } else {
        RegistTree(*collider);
    }
    return true;
}

bool CollisionManager::RemoveCollider(const std::shared_ptr<ColliderBase>& collider) {
    if (!collider || collider->manager_ != this) return false;
    // Clears the cell at once, so later pairs of a running pass skip this collider.
    RemoveTree(*collider);
    collider->manager_ = nullptr;
    const auto it = std::find(colliders.begin(), colliders.end(), collider);
    if (it != colliders.end()) {
        // During a pass the tree's pair list may still point at it: keep it alive.
        if (inPass_) removedInPass_.push_back(*it);
        colliders.erase(it);
    }
    return true;
}

// Registers the square around the circle: centre (10, 5) with radius 2 gives the box (8, 3) to
// (12, 7).
void CollisionManager::RegistTree(ColliderBase& collider) {
    if (!m_pTreeManager) return;
    const float r = collider.size.x;
    const float x = collider.position.x;
    const float y = collider.position.y;
    if (std::isnan(x) || std::isnan(y) || std::isnan(r)) {
        Engine::Log::Error(std::string(kTag) + "the collider " + std::to_string(collider.uniqId) +
                           " has a NaN position or size; not registered");
        return;
    }
    m_pTreeManager->regist(x - r, y - r, x + r, y + r, &collider.treeList);
}

void CollisionManager::RemoveTree(ColliderBase& collider) {
    if (CCell* cell = collider.treeList.m_pCell) cell->onRemove(&collider.treeList);
    collider.treeList.unLink();
    // TakesPart reads this pointer, so null means the collider is in no cell and is left out of
    // hits.
    collider.treeList.registCell(nullptr);
}

void CollisionManager::SetAttribute(int type1, int type2, bool active) {
    if (type1 < 0 || type2 < 0 || type1 >= attributeCount_ || type2 >= attributeCount_) {
        Engine::Log::Error(std::string(kTag) + "SetAttribute(" + std::to_string(type1) + ", " + std::to_string(type2) +
                           ") is outside the " + std::to_string(attributeCount_) + " attributes; refused");
        return;
    }
    // Sets one direction only. With 4 attributes, (1, 2) is entry 6 and (2, 1) is entry 9; type1
    // is the side whose callback runs.
    attributes_[static_cast<std::size_t>(type1 * attributeCount_ + type2)] = active ? 1 : 0;
}

bool CollisionManager::GetAttribute(int type1, int type2) const {
    if (type1 < 0 || type2 < 0 || type1 >= attributeCount_ || type2 >= attributeCount_) return false;
    return attributes_[static_cast<std::size_t>(type1 * attributeCount_ + type2)] != 0;
}

// The pair list is built before the callbacks run, so membership is checked again for each pair. A
// collider removed and re-added in the same pass has this manager again but no cell yet, hence the
// last test.
bool CollisionManager::TakesPart(const ColliderBase* collider) const {
    return collider && collider->manager_ == this && collider->treeList.m_pCell != nullptr;
}

void CollisionManager::OnUpdate() {
    if (!m_pTreeManager) return;
    if (inPass_) {
        Engine::Log::Error(std::string(kTag) + "OnUpdate inside a collision pass is refused");
        return;
    }
    // Clears only the hit flag; pushVector stays, because Circle2Circle reads its old sign for
    // equal centres.
    for (auto& result : resultList) result.isHit = false;
    for (const auto& collider : colliders) {
        if (!collider->updatePosition) continue;
        // Removed before registering, so a collider whose position has become NaN leaves its old
        // cell and stays out of the tree until flagged again.
        RemoveTree(*collider);
        RegistTree(*collider);
        collider->updatePosition = false;
    }

    const int count = m_pTreeManager->calcAllCollisionList();
    lastPairs_ = count / 2;
    lastHits_ = 0;
    if (count < 2) return;

    inPass_ = true;
    // A reference to the tree's own list, valid through the pass because Initialize is refused
    // meanwhile.
    const auto& pairs = m_pTreeManager->CheckList();
    std::size_t j = 0;
    for (int i = 0; i + 1 < count; i += 2) {
        ColliderBase* a = pairs[static_cast<std::size_t>(i)]->m_pObject;
        ColliderBase* b = pairs[static_cast<std::size_t>(i) + 1]->m_pObject;
        // A collider removed (or added again) by an earlier callback of this pass.
        if (!TakesPart(a) || !TakesPart(b)) continue;
        ColliderBase* collider1;
        ColliderBase* collider2;
        // The matrix decides who is told. When both directions are on, only a, the first in the
        // tree's pair, gets the callback.
        if (GetAttribute(a->attributeType, b->attributeType)) {
            collider1 = a;
            collider2 = b;
        } else if (GetAttribute(b->attributeType, a->attributeType)) {
            collider1 = b;
            collider2 = a;
        } else {
            continue;
        }
        while (resultList.size() < j + 1) resultList.emplace_back();
        // j advances only after a hit, so a miss leaves its slot to the next pair and hits fill
        // the list from the front.
        CollisionResult& result = resultList[j];
        if (!CollisionCalculater::Calc(result, *collider1, *collider2)) continue;
        result.parent = collider2->parent;
        collider1->onCollision(result);
        while (resultList.size() < j + 2) resultList.emplace_back();
        ++j;
    }
    inPass_ = false;
    lastHits_ = static_cast<int>(j);
    // Drops the references held for the pair list; colliders with no other owner are destroyed
    // here.
    removedInPass_.clear();
}

}  // namespace Client::Framework::Colliders
