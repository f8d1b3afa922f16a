/*
 * Launches, moves and retires a pooled projectile. Initialize sets the velocity and lifetime and
 * hooks the trigger observer, and Update then moves the projectile until interval runs out and
 * GoBack returns it to the pool. Stick shortens that remaining time and attaches the projectile to
 * the last collider touched.
 */
#include "Client/Game/Controllers/BalletContainer.h"

#include "Client/Framework/Observers/CollisionObserver.h"
#include "Client/Framework/Pools/ObjectPool.h"

namespace Client::Game::Controllers {

void BalletContainer::Initialize(Engine::Vector3 startPosition, Engine::Vector3 dir, float speed,
                                 std::function<void(Engine::Collider*)> onHit) {
    SetActive(true);
    hitTransform = nullptr;
    Engine::Transform* t = cachedTransform();
    t->SetPosition(startPosition);
    // A zero direction gives nothing to look at, so the rotation is left as it was.
    if (dir.SqrMagnitude() > 0) t->LookAt(startPosition + dir);
    // dir is not normalised, so its length scales the speed: (0, 0, 2) at speed 10 flies 20 units
    // a second.
    moveDir = dir * speed;
    if (auto* observer = GetComponent<Framework::Observerss::CollisionObserver>()) {
        Engine::Ref<BalletContainer> self(this);
        observer->onTriggerEnter = [self, onHit = std::move(onHit)](Engine::Collider* other) {
            BalletContainer* ballet = self.Get();
            if (!ballet || !other) return;
            // Recorded before onHit runs, so a callback that calls Stick attaches to this
            // collider.
            ballet->hitTransform = other->GetTransform();
            if (onHit) onHit(other);
        };
    }
    interval = LifeSeconds;
}

void BalletContainer::Stick() {
    moveDir = Engine::Vector3::Zero();
    interval = StickSeconds;
    // Nothing touched, or what it touched is gone: it stops where it is.
    if (Engine::Transform* target = hitTransform.Get()) cachedTransform()->SetParent(target, true);
}

void BalletContainer::Update() {
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform* t = cachedTransform();
    t->SetPosition(t->Position() + moveDir * dt);
    interval -= dt;
    if (interval <= 0) GoBack();
}

void BalletContainer::GoBack() {
    interval = 0;
    moveDir = Engine::Vector3::Zero();
    hitTransform = nullptr;
    Framework::Pools::ObjectPool::Instance()->DestroyPool(cachedGameObject());
}

}  // namespace Client::Game::Controllers
