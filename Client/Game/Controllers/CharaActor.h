#pragma once
// One ally or enemy of the merge battle. Its states are shared objects of the
// scene's FSMManager (keys: the member names of State); its figure and
// weapon are its CharaObjectContainer, its legs its NavController, its
// numbers its CharaModel.
//
// Life: a pool copy, Initialize (new id, figure built, Init), the states,
// and for an enemy EnemyDead's removal request; an ally dies into Dead,
// ReStart and back to Idle. The field steps its state once a frame.
//
// targetEnemy is a handle plus the id the target had when it was chosen: a
// target destroyed, given back to the pool or taken again under a new id
// counts as dead (TargetEnemy() answers null).

#include <functional>
#include <string_view>
#include <vector>

#include "Client/Framework/Actors/Base3DActor.h"
#include "Client/Framework/Observers/CollisionObserver.h"
#include "Client/Game/Controllers/Tile.h"
#include "Client/Game/Model/Master/CharaMaster.h"
#include "Client/Game/Norrim/Nav/NavController.h"
#include "engine/physics/collider.h"

namespace Client::Game::Containers {
class CharaObjectContainer;
class GaugeContainer;
}

namespace Client::Game::Controllers {

class WeaponContainer;

class CharaActor : public Framework::Actors::Base3DActor, public TileChara {
    ENGINE_COMPONENT(CharaActor, "Client.Game.Controllers.CharaActor")

public:
    enum class State {
        Init = 0, Idle = 1, AttackWalk = 2, Attack = 3, NextWalk = 4, ReStart = 5, Dead = 6,
        EnemyIdle = 7, EnemyAttackWalk = 8, EnemyAttack = 9, EnemyDead = 10
    };
    enum class AnimationTrigger { idle = 0, walk = 1, attack = 2, dead = 3 };

    static constexpr float MoveSpeed = 2.0f;
    static constexpr float NextMoveSpeed = 4.0f;

    // The member's name, the state's key ("" for a number naming none).
    static std::string_view StateName(State s);
    static std::string_view TriggerName(AnimationTrigger t);
    // "sword_idle" ... "magic_dead": the weapon type's name, "_", the trigger.
    static std::string AnimationKey(Model::Master::CharaModel::WeaponType weapon, AnimationTrigger trigger);

    std::function<void(int, int)> onUpdateHP = [](int, int) {};
    Engine::Ref<Framework::Observerss::CollisionObserver> collision;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Norrim::Nav::NavController> agent;
    Engine::Ref<Engine::Transform> charaRoot;
    Engine::Ref<Containers::CharaObjectContainer> _charaContainer;
    Engine::Ref<Containers::CharaObjectContainer> _simpleCharaContainer;
    Engine::Ref<Engine::Transform> gaugePivot;
    Engine::Ref<Containers::GaugeContainer> gauge;   // its HP gauge; given back to the pool with it
    Engine::Vector3 targetPosition;
    Engine::Vector3 currentPosition;
    int currentPositionIndex = 0;
    std::vector<int> targetMoveList;
    int step = 0;
    Model::Master::CharaModel charaModel;   // a copy of the current record
    int currentHP = 0;
    float currentAttackInterval = 0;
    State beforeState = State::Init;
    State currentState = State::Init;
    bool ally = false;
    int currentStageIndex = 0;
    bool animationPlaying = false;
    std::vector<Engine::Ref<WeaponContainer>> weaponList;
    Engine::Vector3 hitPushVector;
    bool isHit = false;
    State requestState = State::Init;

    Containers::CharaObjectContainer* charaContainer() const { return _simpleCharaContainer.Get(); }

    // The target while it is the same life of the same character; else null.
    CharaActor* TargetEnemy() const;
    void SetTargetEnemy(CharaActor* target);

    using Base3DActor::Initialize;
    void Initialize(Engine::Transform* root, bool isAlly, int stageIndex, const Model::Master::CharaModel& model);
    void ChangeState(State s);
    void RequestState(State s) { requestState = s; }
    void UpdateModel(const Model::Master::CharaModel& model);
    void PlayAnimation(AnimationTrigger trigger, std::function<void()> onCompleted = {});
    void PlayAnimation(const std::string& key, std::function<void()> onCompleted = {});
    // The local position (the base answers the world position).
    Engine::Vector3 GetPosition() override;
    void SetPosition(Engine::Vector3 pos);
    void AddDamage(int damage);
    // No hit points left, and the character's stage not beyond the field's.
    bool IsDead() const;
    // Yaw +90 (ally) or -90 (enemy), as at Init and ReStart.
    void FaceStartDirection();
    // The walker stands still until it is sent somewhere again.
    void StopWalk();
    // Turns about the up axis to face the target (nothing when level with it).
    void FaceTowards(Engine::Vector3 target);

    bool IsAllyChara() const override { return ally; }

private:
    Engine::Ref<CharaActor> _targetEnemy;
    int _targetEnemyId = 0;
};

}  // namespace Client::Game::Controllers
