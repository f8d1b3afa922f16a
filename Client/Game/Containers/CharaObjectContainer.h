#pragma once
// A battle character's figure: the part objects named by its record shown
// under the roots, the body tinted by level, the side's material on the
// parts, and the weapon found among them. It also runs the attack: the
// animation's "attack_start" key frame switches the weapon on toward the
// target, "attack_end" switches it off, the animation's end runs the
// caller's completion.
//
// A part is a direct child of a root named as in the record; the first root
// holding the name wins, later roots are not searched for it. Every mesh
// part under the roots is hidden first, so a rebuilt figure shows only the
// new record's parts. A level outside 0..11 takes the nearest table colour
// (logged).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Framework/Observers/AnimationObserver.h"
#include "Client/Framework/Observers/CollisionObserver.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "engine/render/material.h"

namespace Client::Game::Controllers {
class CharaActor;
class WeaponContainer;
}

namespace Client::Game::Containers {

class CharaObjectContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CharaObjectContainer, "Client.Game.Containers.CharaObjectContainer")

public:
    using CharaModel = Model::Master::CharaModel;
    enum class AnimationType { idle = 0, attack = 1, dead = 2, run = 3 };
    enum class KeyFrame { attack_start = 0, attack_end = 1, attack_arrow = 2, attack_hit = 3 };

    static constexpr float ArrowSpeed = 15.0f;
    static const std::array<Engine::Color, 12> LevelColors;

    static std::string_view KeyFrameName(KeyFrame k);
    static std::string_view WeaponTypeName(CharaModel::WeaponType type);
    // The table colour of a level; outside 0..11 the nearest end (logged).
    static Engine::Color LevelColor(int level);

    std::function<void()> onAnimationCompleted = [] {};
    std::function<void(Controllers::CharaActor*)> onAttackHit = [](Controllers::CharaActor*) {};
    Engine::Ref<Framework::Observerss::AnimationObserver> animation;
    std::vector<Engine::Ref<Framework::Observerss::CollisionObserver>> attackCollision;
    std::shared_ptr<Engine::Material> selfMaterial, enemyMaterial;
    std::shared_ptr<const Engine::ObjectTemplate> arrowPrefab;
    std::vector<Engine::Ref<Engine::Transform>> objectRootList;
    std::vector<Engine::Ref<Engine::GameObject>> activeObjectList;
    CharaModel::WeaponType weaponType = CharaModel::sword;
    Engine::Ref<Controllers::WeaponContainer> weapon;
    std::array<Engine::Color, 12> colors = LevelColors;

    // The target of the running attack (null once it is gone or taken again).
    Controllers::CharaActor* attackTarget() const;

    using SystemBehaviour::Initialize;
    void Initialize(Engine::Transform* parent, bool ally, const CharaModel& model);
    void CreateBody(const CharaModel& model, bool ally);
    void PlayAnimation(const std::string& key, std::function<void()> onCompleted);
    void ExecuteAttack(Controllers::CharaActor* target, std::function<void()> onCompleted);
    void StopAttack();
    void _OnAttackKeyFrameFunction(const std::string& key);
    void _OnAttackCompleted();
    void _OnAttackHit(Controllers::CharaActor* actor);

private:
    Engine::Ref<Controllers::CharaActor> _attackTarget;
    int _attackTargetId = 0;
};

}  // namespace Client::Game::Containers
