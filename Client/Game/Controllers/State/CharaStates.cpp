/*
 * Drives battle characters through their states: allies search, walk, attack, move on to the next
 * stage and restart after death, while enemies stand, strike an actor within reach and are removed
 * when dead. A state's OnStart sets up walking and animation, and its OnUpdate, where it has one,
 * watches for the conditions that lead to ChangeState. Progress is kept on the character, in step,
 * targetPosition and currentAttackInterval. Work that ends later, such as an attack or a restart,
 * comes back through Bound.
 */
#include "Client/Game/Controllers/State/CharaStates.h"

#include <memory>

#include <fmt/format.h>

#include "Client/Framework/Vender/CoroutineCommon.h"
#include "Client/Game/Containers/CharaObjectContainer.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/FieldController.h"
#include "Client/Game/Controllers/StageController.h"
#include "Client/Game/Controllers/State/FSMManager.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"

namespace Client::Game::Controllers::State {

namespace {

using S = CharaActor::State;
using T = CharaActor::AnimationTrigger;

CharaActor* Chara(Base3DActor* self) { return dynamic_cast<CharaActor*>(self); }

// attack_length counts tenths of a unit: 15 gives a reach of 1.5. Callers compare squares, so the
// limit becomes 2.25 and a target 1.4 away, squared 1.96, is within reach.
float Reach(const CharaActor& c) { return static_cast<float>(c.charaModel.attack_length) * 0.1f; }

float SqrDistance(CharaActor& a, CharaActor& b) {
    return (a.GetTransform()->Position() - b.GetTransform()->Position()).SqrMagnitude();
}

// Having no target counts as dead, so after a false result TargetEnemy() can be used without a
// null test.
bool TargetDead(const CharaActor& c) {
    const CharaActor* target = c.TargetEnemy();
    return !target || target->IsDead() || target->IsDestory();
}

// Runs act for c later only while it is the same life of the same character.
std::function<void()> Bound(CharaActor* c, std::function<void(CharaActor&)> act) {
    // The ref alone is not enough: an object that lives on under a new uniqId would still resolve,
    // and the id test keeps the old callback from acting on it.
    Engine::Ref<CharaActor> ref(c);
    const int id = c->uniqId;
    return [ref, id, act = std::move(act)] {
        if (CharaActor* live = ref.Get(); live && live->uniqId == id) act(*live);
    };
}

// A character whose stage is no longer built joins the lowest built stage.
bool MoveToBuiltStage(CharaActor& c) {
    StageController* stages = StageController::Instance();
    if (stages->GetStageContainer(c.currentStageIndex)) return true;
    const int lowest = stages->LowestStage();
    if (lowest == 0) return false;
    Engine::Log::Info(fmt::format("[{}] stage {} is gone; joins stage {}", c.uniqId, c.currentStageIndex, lowest));
    c.currentStageIndex = lowest;
    return true;
}

void PlaceAtStart(CharaActor& c) {
    Engine::Vector3 start;
    if (!StageController::Instance()->StartPosition(c.currentStageIndex, start)) return;
    c.StopWalk();
    c.SetPosition(start);
}

void SetColliderEnabled(CharaActor& c, bool on) {
    if (auto* observer = c.collision.Get())
        if (Engine::Collider* collider = observer->collider()) collider->SetEnabled(on);
}

// Attack and EnemyAttack: one attack at a time, paced by its animation.
void AttackStep(CharaActor& c, S ownDeath, S targetDead) {
    // While an attack plays nothing else is looked at, so a death during it is acted on here after
    // the end callback has cleared the flag. Reach is not tested again: this step goes on
    // attacking until one of the two is dead.
    if (c.animationPlaying) return;
    if (c.IsDead()) {
        c.ChangeState(ownDeath);
        return;
    }
    if (TargetDead(c)) {
        c.ChangeState(targetDead);
        return;
    }
    CharaActor* target = c.TargetEnemy();
    c.FaceTowards(target->GetTransform()->Position());
    c.currentAttackInterval -= Engine::Time::DeltaTime();
    if (c.currentAttackInterval > 0) return;
    Engine::Log::Info(fmt::format("[{}] attack [{}] damage:{}", c.uniqId, target->uniqId, c.charaModel.power));
    Containers::CharaObjectContainer* figure = c.charaContainer();
    if (!figure) return;
    // Set before the call, so that a callback that ran at once would not have its false
    // overwritten. Without a figure it stays false, or the character would wait for an end that
    // never comes.
    c.animationPlaying = true;
    figure->ExecuteAttack(target, Bound(&c, [](CharaActor& self) { self.animationPlaying = false; }));
}

// removeAtEnd tells the two users apart: after the clip CharaEnemyDead has the character removed,
// while CharaDead sends it to ReStart, which turns the collider and the observer on again.
void DeadStart(CharaActor& c, bool removeAtEnd) {
    SetColliderEnabled(c, false);
    c.StopWalk();
    c.PlayAnimation(T::dead, Bound(&c, [removeAtEnd](CharaActor& self) {
        // The dead clip's end fires once per playing; a later state replaces this.
        if (self.currentState != (removeAtEnd ? S::EnemyDead : S::Dead)) return;
        Engine::Log::Info("Dead Animation End");
        if (auto* observer = self.collision.Get()) observer->SetEnabled(false);
        if (removeAtEnd)
            self.SelfDestroyRequest(true);
        else
            self.ChangeState(S::ReStart);
    }));
}

}  // namespace

void CharaInit::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CharaActor* c = Chara(self);
    if (!c) return;
    c->FaceStartDirection();
    c->step = 0;
    c->currentHP = c->charaModel.hp;
    c->currentAttackInterval = 0;
    // An enemy on no tile, or on one whose isMove is false, starts at step 2, so this state
    // neither enables its NavMeshAgent nor sets up its walker. The tile is found from the
    // position, which must be set before this state starts.
    if (!c->ally) {
        Tile* tile = StageController::Instance()->GetTile(c->GetPosition());
        if (!tile || !tile->isMove) c->step = 2;
    }
}

void CharaInit::OnUpdate(Base3DActor* self) {
    CharaActor* c = Chara(self);
    if (!c) return;
    // One step per update: the agent is enabled, on the next update the walker is set up, and on
    // the third the state changes. A character that starts at 2 leaves on its first update.
    switch (c->step) {
        case 0:
            if (auto* navAgent = c->GetComponent<Engine::NavMeshAgent>()) navAgent->SetEnabled(true);
            c->step = 1;
            break;
        case 1:
            if (auto* walker = c->agent.Get()) walker->Inititalize();
            c->step = 2;
            break;
        default: c->ChangeState(c->ally ? S::Idle : S::EnemyIdle); break;
    }
}

void CharaIdle::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    if (CharaActor* c = Chara(self)) {
        c->StopWalk();
        c->PlayAnimation(T::idle);
    }
}

void CharaIdle::OnUpdate(Base3DActor* self) {
    CharaActor* c = Chara(self);
    if (!c) return;
    if (!c->ally) {
        c->ChangeState(S::EnemyIdle);
        return;
    }
    if (c->step == 0) return;
    if (CharaActor* enemy = FieldController::Instance()->GetNearActor(c, true, false)) {
        c->SetTargetEnemy(enemy);
        StageController* stages = StageController::Instance();
        stages->CalcRoute(stages->GetTile(c->GetPosition()), stages->GetTile(enemy->GetPosition()), c->currentStageIndex);
        c->ChangeState(S::AttackWalk);
    } else {
        c->ChangeState(S::NextWalk);
    }
}

void CharaAttackWalk::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CharaActor* c = Chara(self);
    // With a dead target no walk begins, and OnUpdate then leaves this state.
    if (!c || TargetDead(*c)) return;
    CharaActor* target = c->TargetEnemy();
    const Engine::Vector3 to = target->GetTransform()->Position();
    Log(fmt::format("[{}] => [{}] length:{}", c->uniqId, target->uniqId,
                    Engine::Vector3::Distance(c->GetTransform()->Position(), to)));
    c->step = 0;
    if (auto* walker = c->agent.Get()) {
        walker->Inititalize();
        // The destination is set once on entry. OnUpdate measures the distance to the target
        // itself but does not renew this point when the target moves.
        walker->SetDestination(to);
    }
    c->PlayAnimation(T::walk);
}

void CharaAttackWalk::OnUpdate(Base3DActor* self) {
    CharaActor* c = Chara(self);
    if (!c) return;
    if (c->IsDead()) {
        c->ChangeState(S::Dead);
        return;
    }
    if (TargetDead(*c)) {
        c->ChangeState(S::Idle);
        return;
    }
    const float reach = Reach(*c);
    if (SqrDistance(*c, *c->TargetEnemy()) <= reach * reach) c->ChangeState(S::Attack);
}

void CharaAttack::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CharaActor* c = Chara(self);
    if (!c) return;
    c->StopWalk();
    if (TargetDead(*c)) c->ChangeState(S::Idle);
}

void CharaAttack::OnUpdate(Base3DActor* self) {
    if (CharaActor* c = Chara(self)) AttackStep(*c, S::Dead, S::Idle);
}

void CharaNextWalk::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CharaActor* c = Chara(self);
    if (!c) return;
    StageController* stages = StageController::Instance();
    if (!stages->GetStageContainer(c->currentStageIndex)) {
        // SetCurrentStage can drop a stage while a character still belongs to it. The character is
        // put at the start of the lowest built stage, and Idle chooses its next move from there.
        if (MoveToBuiltStage(*c)) PlaceAtStart(*c);
        c->ChangeState(S::Idle);
        return;
    }
    Engine::Vector3 goal;
    // With its own position as the target the character counts as arrived on the next update and
    // heads for the next stage.
    if (!stages->GoalPosition(c->currentStageIndex, goal)) goal = c->GetTransform()->Position();
    if (auto* walker = c->agent.Get()) walker->SetDestination(goal);
    c->targetPosition = goal;
    c->step = 0;
    c->PlayAnimation(T::walk);
}

void CharaNextWalk::OnUpdate(Base3DActor* self) {
    CharaActor* c = Chara(self);
    // Less than 1 unit from the target counts as arrived. Step 0 is the leg to this stage's goal
    // and step 1 the leg to the next stage's start. targetPosition has to change together with the
    // walker's destination, since this test reads it.
    if (!c || (c->GetTransform()->Position() - c->targetPosition).SqrMagnitude() >= 1) return;
    if (c->step == 0) {
        Engine::Vector3 next;
        if (!StageController::Instance()->StartPosition(c->currentStageIndex + 1, next)) {
            // The last stage, or the next one is not built: wait at the goal.
            c->step = 0;
            c->ChangeState(S::Idle);
            return;
        }
        c->targetPosition = next;
        if (auto* walker = c->agent.Get()) walker->SetDestination(next);
        c->step = 1;
    } else {
        // The stage number changes on reaching the next start, not on leaving the goal, so until
        // then the character still belongs to the old stage.
        c->currentStageIndex += 1;
        c->ChangeState(S::Idle);
    }
}

void CharaDead::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    if (CharaActor* c = Chara(self)) DeadStart(*c, false);
}

void CharaReStart::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CharaActor* c = Chara(self);
    if (!c) return;
    MoveToBuiltStage(*c);
    PlaceAtStart(*c);
    c->FaceStartDirection();
    c->PlayAnimation(T::idle);
    // A restarted ally can be hit again.
    if (auto* observer = c->collision.Get()) observer->SetEnabled(true);
    SetColliderEnabled(*c, true);
    // HP and the attack interval are restored when the half second ends, not on entry, and this
    // callback leaves them alone if another state has taken over by then.
    Framework::Vender::CoroutineCommon::CallWaitForSeconds(c, 0.5f, Bound(c, [](CharaActor& me) {
        if (me.currentState != S::ReStart) return;
        me.currentHP = me.charaModel.hp;
        me.currentAttackInterval = 0;
        me.step = 0;
        Engine::Log::Info(fmt::format("CreateChara[{}] = currentHP:{} / {}", me.uniqId, me.currentHP, me.charaModel.ToString()));
        me.ChangeState(S::Idle);
    }));
}

void CharaEnemyIdle::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    if (CharaActor* c = Chara(self)) {
        c->StopWalk();
        c->PlayAnimation(T::idle);
    }
}

void CharaEnemyIdle::OnUpdate(Base3DActor* self) {
    CharaActor* c = Chara(self);
    if (!c) return;
    if (c->IsDead()) {
        c->ChangeState(S::EnemyDead);
        return;
    }
    CharaActor* ally = FieldController::Instance()->GetNearActor(c, true, false);
    const float reach = Reach(*c);
    // The enemy stands still and waits until the actor found comes within its own reach. The null
    // test has to come first, because SqrDistance takes a reference.
    if (ally && SqrDistance(*c, *ally) <= reach * reach) {
        c->SetTargetEnemy(ally);
        c->ChangeState(S::EnemyAttack);
    }
}

void CharaEnemyAttack::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CharaActor* c = Chara(self);
    if (c && TargetDead(*c)) c->ChangeState(S::EnemyIdle);
}

void CharaEnemyAttack::OnUpdate(Base3DActor* self) {
    if (CharaActor* c = Chara(self)) AttackStep(*c, S::EnemyDead, S::EnemyIdle);
}

void CharaEnemyDead::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    if (CharaActor* c = Chara(self)) DeadStart(*c, true);
}

void CharaHit::OnStart(Base3DActor* self) {
    BaseFSM::OnStart(self);
    CharaActor* c = Chara(self);
    if (!c) return;
    const Engine::Vector3 push = c->hitPushVector.Normalized();
    // The upward part is added after normalizing, so the length of hitPushVector does not change
    // the speed: a push along x gives (7.5, 15, 0).
    if (auto* body = c->rigidbody.Get()) body->velocity = (push + Engine::Vector3::Up() * 2) * 7.5f;
    // A zero push has no direction to look along, so the rotation is kept.
    if (push.SqrMagnitude() > 0) c->GetTransform()->SetRotation(Engine::Quaternion::LookRotation(push));
    c->PlayAnimation(std::string(CharaActor::TriggerName(T::dead)) + std::to_string(Engine::Random::Range(0, 5)));
}

// One object per state is registered and shared by the characters, so a state class must not hold
// data about one of them. The keys come from StateName, which keeps them in step with the State
// values.
void RegisterCharaStates() {
    FSMManager* fsm = FSMManager::Instance();
    fsm->AddState(std::string(CharaActor::StateName(S::Init)), std::make_shared<CharaInit>());
    fsm->AddState(std::string(CharaActor::StateName(S::Idle)), std::make_shared<CharaIdle>());
    fsm->AddState(std::string(CharaActor::StateName(S::AttackWalk)), std::make_shared<CharaAttackWalk>());
    fsm->AddState(std::string(CharaActor::StateName(S::Attack)), std::make_shared<CharaAttack>());
    fsm->AddState(std::string(CharaActor::StateName(S::NextWalk)), std::make_shared<CharaNextWalk>());
    fsm->AddState(std::string(CharaActor::StateName(S::ReStart)), std::make_shared<CharaReStart>());
    fsm->AddState(std::string(CharaActor::StateName(S::Dead)), std::make_shared<CharaDead>());
    fsm->AddState(std::string(CharaActor::StateName(S::EnemyIdle)), std::make_shared<CharaEnemyIdle>());
    fsm->AddState(std::string(CharaActor::StateName(S::EnemyAttackWalk)), std::make_shared<CharaEnemyAttackWalk>());
    fsm->AddState(std::string(CharaActor::StateName(S::EnemyAttack)), std::make_shared<CharaEnemyAttack>());
    fsm->AddState(std::string(CharaActor::StateName(S::EnemyDead)), std::make_shared<CharaEnemyDead>());
}

}  // namespace Client::Game::Controllers::State
