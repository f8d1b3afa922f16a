#pragma once
// The battle's characters: creates and deletes them with their HP gauges,
// finds the nearest opponent, steps every character's state once a frame,
// moves the stage window to the furthest ally and hands finished characters
// (and their gauges) back to the pool.
//
// OnUpdate walks copies of the two lists, so characters created or deleted
// by a state during the walk neither break it nor are stepped twice; a
// character created during it is stepped from the next frame on.

#include <functional>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Containers/FieldContainer.h"
#include "Client/Game/Containers/GaugeRootContainer.h"
#include "Client/Game/Model/Master/CharaMaster.h"

namespace Client::Game::Controllers {

class CharaActor;

class FieldController : public Framework::Core::SceneSingleton<FieldController> {
    ENGINE_COMPONENT(FieldController, "Client.Game.Controllers.FieldController")

public:
    using CharaModel = Model::Master::CharaModel;

    std::function<void(int)> onUpdateStage = [](int) {};
    Engine::Ref<Containers::FieldContainer> fieldContainer;
    Engine::Ref<Containers::GaugeRootContainer> gaugeRootContainer;
    int currentStageIndex = 0;
    bool initialized = false;
    std::vector<Engine::Ref<CharaActor>> selfCharaList;
    std::vector<Engine::Ref<CharaActor>> enemyCharaList;
    std::vector<Engine::Vector3> path;   // held for callers

    using SingletonBehaviour::Initialize;
    void Initialize(Containers::FieldContainer* field, Containers::GaugeRootContainer* gauges);
    // 0 (logged) when the stage is not built or no character could be made.
    int CreateSelfActor(const CharaModel& model, int stageIndex);
    int CreateSelfActor(const CharaModel& model, int stageIndex, Engine::Vector3 position);
    int CreateEnemyActor(const CharaModel& model, int stageIndex, Engine::Vector3 position);
    void DeleteChara(int uniqId);
    CharaActor* GetActor(int uniqId) const;
    CharaActor* GetActor(int uniqId, bool ally) const;
    void CharaActorUpdateModel(int uniqId, const CharaModel& model);
    void _CreateGauge(CharaActor* actor);
    CharaActor* GetNearActor(const CharaActor* self, bool opponent, bool movable) const;
    void OnUpdate();

    // The gauge fill for hp of maxHp: 0 when maxHp is not above 0.
    static float GaugeFill(int hp, int maxHp);

private:
    int Create(const CharaModel& model, bool ally, int stageIndex, Engine::Vector3 position);
    void GiveBack(std::vector<Engine::Ref<CharaActor>>& list);
};

}  // namespace Client::Game::Controllers
