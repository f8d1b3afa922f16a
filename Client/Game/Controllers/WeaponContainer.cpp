/*
 * Turns attack on/off switches into hit reports for both kinds of weapon. Initialize comes first:
 * it stores type, side and speed and, for a direct-attack weapon, connects the trigger observer.
 * Attack then either switches the collider or launches a pooled projectile. Touches from both
 * routes end in _OnAttackHit, which filters them by the active flag and the side before it calls
 * onAttackHit.
 */
#include "Client/Game/Controllers/WeaponContainer.h"

#include "Client/Framework/Observers/CollisionObserver.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Controllers/BalletContainer.h"
#include "Client/Game/Controllers/CharaActor.h"

namespace Client::Game::Controllers {

void WeaponContainer::Initialize(WeaponType type, bool isAlly, float projectileSpeed) {
    weaponType = type;
    ally = isAlly;
    speed = projectileSpeed;
    // Ranged weapons stop here with collider unset; their hits arrive through the callback given
    // to the shot.
    if (!Model::Master::CharaModel::IsDirectAttack(type)) return;
    collider = GetComponent<Engine::Collider>();
    Engine::Log::Info(std::string("Collider:") + (collider ? collider->GetGameObject()->Name() : std::string("null")));
    if (auto* observer = GetComponent<Framework::Observerss::CollisionObserver>()) {
        Engine::Ref<WeaponContainer> self(this);
        observer->onTriggerEnter = [self](Engine::Collider* other) {
            if (WeaponContainer* weapon = self.Get()) weapon->_OnAttackHit(other);
        };
    }
}

void WeaponContainer::Attack(bool sw, Engine::Vector3 dir) {
    active = sw;
    if (Model::Master::CharaModel::IsDirectAttack(weaponType)) {
        Engine::Log::Info(std::string("Collider enable:") + (sw ? "True" : "False"));
        if (Engine::Collider* c = collider.Get()) c->SetEnabled(sw);
        return;
    }
    if (sw) {
        if (!arrowPrefab) {
            if (!_warnedNoPrefab) Engine::Log::Warning("WeaponContainer: a ranged weapon without a projectile template fires nothing");
            _warnedNoPrefab = true;
            return;
        }
        auto* shot = Framework::Pools::ObjectPool::Instance()->CreateGameObject<BalletContainer>(arrowPrefab);
        ballet = shot;
        if (!shot) return;
        Engine::Ref<WeaponContainer> self(this);
        shot->Initialize(cachedTransform()->Position(), dir, speed, [self](Engine::Collider* other) {
            if (WeaponContainer* weapon = self.Get()) weapon->_OnAttackHit(other);
        });
        return;
    }
    // Switching a ranged weapon off sticks only the last projectile fired, and only while that one
    // is still active.
    if (BalletContainer* last = ballet.Get(); last && last->IsActiveAndEnabled()) last->Stick();
}

void WeaponContainer::_OnAttackHit(Engine::Collider* other) {
    if (!active || !other) return;
    Engine::GameObject* go = other->GetGameObject();
    if (!go || !go->CompareTag("Chara")) return;
    CharaActor* actor = go->GetComponent<CharaActor>();
    if (!actor || actor->ally == ally) return;
    // The handler is copied before the call, so it may replace onAttackHit while it runs; an empty
    // one is skipped.
    if (auto call = onAttackHit) call(actor);
}

}  // namespace Client::Game::Controllers
