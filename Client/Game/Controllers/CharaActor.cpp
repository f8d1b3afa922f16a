/*
 * Holds the shared data of one battle character and hands the work to other objects: state changes
 * to the FSMManager, figure and animation to the container, walking to the nav controller.
 * Initialize resets a pooled copy, wires the hit callback and ends by entering Init. Hits then
 * arrive through that callback into AddDamage, which lowers currentHP and reports it through
 * onUpdateHP; IsDead only reads the result.
 */
#include "Client/Game/Controllers/CharaActor.h"

#include "Client/Game/Containers/CharaObjectContainer.h"
#include "Client/Game/Controllers/StageController.h"
#include "Client/Game/Controllers/State/FSMManager.h"
#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>

namespace Client::Game::Controllers {

using Model::Master::CharaModel;


std::string_view CharaActor::StateName(State s) {
    switch (s) {
        case State::Init: return "Init";
        case State::Idle: return "Idle";
        case State::AttackWalk: return "AttackWalk";
        case State::Attack: return "Attack";
        case State::NextWalk: return "NextWalk";
        case State::ReStart: return "ReStart";
        case State::Dead: return "Dead";
        case State::EnemyIdle: return "EnemyIdle";
        case State::EnemyAttackWalk: return "EnemyAttackWalk";
        case State::EnemyAttack: return "EnemyAttack";
        case State::EnemyDead: return "EnemyDead";
    }
    return "";
}

std::string_view CharaActor::TriggerName(AnimationTrigger t) {
    switch (t) {
        case AnimationTrigger::idle: return "idle";
        case AnimationTrigger::walk: return "walk";
        case AnimationTrigger::attack: return "attack";
        case AnimationTrigger::dead: return "dead";
    }
    return "";
}

std::string CharaActor::AnimationKey(CharaModel::WeaponType weapon, AnimationTrigger trigger) {
    return std::string(Containers::CharaObjectContainer::WeaponTypeName(weapon)) + "_" + std::string(TriggerName(trigger));
}

// The handle alone is not enough with pooled copies: if the target was chosen under id 7 and its
// copy was taken again as id 12, the handle still resolves, but 7 differs from 12 and the answer
// is null.
CharaActor* CharaActor::TargetEnemy() const {
    CharaActor* target = _targetEnemy.Get();
    if (!target || target->uniqId != _targetEnemyId || !target->IsActiveAndEnabled()) return nullptr;
    return target;
}

void CharaActor::SetTargetEnemy(CharaActor* target) {
    _targetEnemy = target;
    _targetEnemyId = target ? target->uniqId : 0;
}

void CharaActor::Initialize(Engine::Transform* root, bool isAlly, int stageIndex, const CharaModel& model) {
    Base3DActor::Initialize(root);
    currentStageIndex = stageIndex;
    step = 0;
    isHit = false;
    ally = isAlly;
    charaModel = model;
    hitPushVector = Engine::Vector3::Zero();
    SetTargetEnemy(nullptr);
    animationPlaying = false;
    StopWalk();   // nothing of a pooled copy's last walk is left
    if (auto* navAgent = GetComponent<Engine::NavMeshAgent>()) navAgent->SetEnabled(false);
    SetActive(true);
    if (auto* observer = collision.Get()) {
        observer->SetEnabled(true);
        if (Engine::Collider* c = observer->collider()) c->SetEnabled(true);
    }
    if (auto* container = charaContainer()) {
        container->Initialize(charaRoot.Get(), ally, model);
        // The container keeps the callback, so it captures a handle and not a raw pointer; a hit
        // that lands after the attacker is destroyed then does nothing.
        Engine::Ref<CharaActor> self(this);
        container->onAttackHit = [self](CharaActor* opponent) {
            CharaActor* attacker = self.Get();
            if (!attacker || !opponent) return;
            // The power is read when the hit lands, so an UpdateModel during the swing already
            // counts.
            opponent->AddDamage(attacker->charaModel.power);
            if (auto* c = attacker->charaContainer()) c->StopAttack();
        };
    }
    // This comes last so that the Init state finds the model, side, stage and container already
    // set.
    ChangeState(State::Init);
}

void CharaActor::ChangeState(State s) {
    // The two state fields change inside the callback, so the manager decides when, and whether,
    // they move.
    Controllers::State::FSMManager::Instance()->ChangeState(this, StateName(s), [this, s] {
        beforeState = currentState;
        currentState = s;
    });
}

void CharaActor::UpdateModel(const CharaModel& model) {
    // Compared before charaModel is overwritten, or the two would always match. A record that
    // differs only in hit points or power replaces the copy and leaves the body standing.
    const bool rebuild = model.weapon != charaModel.weapon || model.level != charaModel.level;
    charaModel = model;
    if (rebuild)
        if (auto* container = charaContainer()) container->CreateBody(model, ally);
}

void CharaActor::PlayAnimation(AnimationTrigger trigger, std::function<void()> onCompleted) {
    PlayAnimation(AnimationKey(charaModel.GetWeaponType(), trigger), std::move(onCompleted));
}

void CharaActor::PlayAnimation(const std::string& key, std::function<void()> onCompleted) {
    if (auto* container = charaContainer()) container->PlayAnimation(key, std::move(onCompleted));
}

Engine::Vector3 CharaActor::GetPosition() {
    Engine::Transform* t = cachedTransform();
    return t ? t->LocalPosition() : Engine::Vector3::Zero();
}

void CharaActor::SetPosition(Engine::Vector3 pos) {
    if (Engine::Transform* t = cachedTransform()) t->SetLocalPosition(pos);
    currentPositionIndex = StageController::Instance()->GetIndex(pos);
}

void CharaActor::AddDamage(int damage) {
    // Hit points stop at zero: 5 left and 8 damage give 0, not -3.
    currentHP = std::max(currentHP - damage, 0);
    // The function is copied before the call, so a listener may replace onUpdateHP while it runs.
    if (auto call = onUpdateHP) call(currentHP, charaModel.hp);
}

bool CharaActor::IsDead() const {
    // A character placed for stage 3 does not count as dead while the field is at stage 2, even
    // with no hit points.
    return currentHP <= 0 && currentStageIndex <= StageController::Instance()->currentStageIndex;
}

void CharaActor::FaceStartDirection() {
    if (Engine::Transform* t = cachedTransform()) t->SetRotation(Engine::Quaternion::Euler(0, ally ? 90.0f : -90.0f, 0));
}

void CharaActor::StopWalk() {
    if (Norrim::Nav::NavController* walker = agent.Get()) walker->Stop();
}

void CharaActor::FaceTowards(Engine::Vector3 target) {
    Engine::Transform* t = cachedTransform();
    if (!t) return;
    Engine::Vector3 d = target - t->Position();
    d.y = 0;
    // With the height dropped the figure stays upright. A horizontal distance under 0.0001 (1e-8
    // squared) gives no usable heading, so the old rotation is kept.
    if (d.SqrMagnitude() > 1e-8f) t->SetRotation(Engine::Quaternion::LookRotation(d));
}

}  // namespace Client::Game::Controllers
