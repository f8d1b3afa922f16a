#pragma once
// A character's weapon. Melee weapons (sword, spear) hit through their own
// trigger collider while switched on; ranged weapons (arrow, magic) fire a
// copy of their projectile template from the object pool.
//
// A touch counts as a hit only while the weapon is on, of an object tagged
// "Chara" that carries a CharaActor of the other side. A ranged weapon
// without a projectile template fires nothing (logged once per weapon).

#include <functional>
#include <memory>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "engine/physics/collider.h"

namespace Client::Game::Controllers {

class CharaActor;
class BalletContainer;

class WeaponContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(WeaponContainer, "Client.Game.Controllers.WeaponContainer")

public:
    using WeaponType = Model::Master::CharaModel::WeaponType;

    std::function<void(CharaActor*)> onAttackHit = [](CharaActor*) {};
    std::shared_ptr<const Engine::ObjectTemplate> arrowPrefab;
    Engine::Ref<Engine::Collider> collider;   // melee only
    bool active = false;
    WeaponType weaponType = WeaponType::sword;
    bool ally = false;
    float speed = 0;
    Engine::Ref<BalletContainer> ballet;      // the last projectile fired

    using SystemBehaviour::Initialize;
    void Initialize(WeaponType type, bool isAlly, float projectileSpeed);
    void SetArrowPrefab(std::shared_ptr<const Engine::ObjectTemplate> obj) { arrowPrefab = std::move(obj); }
    void Attack(bool sw, Engine::Vector3 dir);
    void _OnAttackHit(Engine::Collider* other);

private:
    bool _warnedNoPrefab = false;
};

}  // namespace Client::Game::Controllers
