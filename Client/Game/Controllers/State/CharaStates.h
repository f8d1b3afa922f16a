#pragma once
// The battle characters' states, one shared object each (registered by the
// battle's owner under CharaActor::StateName keys; RegisterCharaStates
// registers the eleven). They keep nothing per character.
//
// Allies: Init -> Idle -> AttackWalk -> Attack -> Idle ... and, with no
// enemy left on their stage, NextWalk (goal point, then the next stage's
// start point) -> Idle on the next stage. Death: Dead -> ReStart (back at
// the stage's start, collider on again, full HP after 0.5 s) -> Idle.
// Idle with step 0 waits: the battle's owner wakes it (step 1).
// Enemies: Init -> EnemyIdle -> EnemyAttack when an ally comes within reach;
// EnemyDead asks for removal once its animation ends.
// Walks end when the walk's state is left: every state that stops walking
// stops the walker.

#include "Client/Framework/Actors/BaseFSM.h"

namespace Client::Game::Controllers::State {

using Framework::Actors::Base3DActor;

class CharaInit : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaInit"; }
    void OnStart(Base3DActor* self) override;
    void OnUpdate(Base3DActor* self) override;
};

class CharaIdle : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaIdle"; }
    void OnStart(Base3DActor* self) override;
    void OnUpdate(Base3DActor* self) override;
};

class CharaAttackWalk : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaAttackWalk"; }
    void OnStart(Base3DActor* self) override;
    void OnUpdate(Base3DActor* self) override;
};

class CharaAttack : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaAttack"; }
    void OnStart(Base3DActor* self) override;
    void OnUpdate(Base3DActor* self) override;
};

class CharaNextWalk : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaNextWalk"; }
    void OnStart(Base3DActor* self) override;
    void OnUpdate(Base3DActor* self) override;
};

class CharaReStart : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaReStart"; }
    void OnStart(Base3DActor* self) override;
};

class CharaDead : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaDead"; }
    void OnStart(Base3DActor* self) override;
};

class CharaEnemyIdle : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaEnemyIdle"; }
    void OnStart(Base3DActor* self) override;
    void OnUpdate(Base3DActor* self) override;
};

class CharaEnemyAttackWalk : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaEnemyAttackWalk"; }
};

class CharaEnemyAttack : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaEnemyAttack"; }
    void OnStart(Base3DActor* self) override;
    void OnUpdate(Base3DActor* self) override;
};

class CharaEnemyDead : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaEnemyDead"; }
    void OnStart(Base3DActor* self) override;
};

// The hit reaction: no key of CharaActor::State names it and nothing
// enters it; a caller registers and enters it itself.
class CharaHit : public Framework::Actors::BaseFSM {
public:
    std::string_view ClassName() const override { return "CharaHit"; }
    void OnStart(Base3DActor* self) override;
};

// Registers the eleven keyed states in the scene's FSMManager.
void RegisterCharaStates();

}  // namespace Client::Game::Controllers::State
