/*
 * Keeps the battle's allies and enemies in two lists and runs them frame by frame. Create adds a
 * new actor to its list and ties a gauge to its HP callback; the id it returns is how callers
 * reach the actor later. OnUpdate steps the allies, settles the current stage from them, steps the
 * enemies, and only then lets GiveBack remove finished ones. Initialize has to come first, since
 * without a field container no character is made.
 */
#include "Client/Game/Controllers/FieldController.h"

#include <algorithm>

#include <fmt/format.h>

#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/StageController.h"

namespace Client::Game::Controllers {

void FieldController::Initialize(Containers::FieldContainer* field, Containers::GaugeRootContainer* gauges) {
    // A repeated call changes nothing, even when it passes other containers.
    if (initialized) return;
    Engine::Log::Info("CharaController.Initialize");
    Instance();
    fieldContainer = field;
    gaugeRootContainer = gauges;
    currentStageIndex = 0;
    path.clear();
    initialized = true;
}

int FieldController::CreateSelfActor(const CharaModel& model, int stageIndex) {
    Engine::Vector3 start;
    if (!StageController::Instance()->StartPosition(stageIndex, start)) {
        Engine::Log::Warning(fmt::format("FieldController: stage {} is not built; no ally made", stageIndex));
        return 0;
    }
    return CreateSelfActor(model, stageIndex, start);
}

int FieldController::CreateSelfActor(const CharaModel& model, int stageIndex, Engine::Vector3 position) {
    return Create(model, true, stageIndex, position);
}

int FieldController::CreateEnemyActor(const CharaModel& model, int stageIndex, Engine::Vector3 position) {
    return Create(model, false, stageIndex, position);
}

// The 0 returned on failure stands for "no character"; in that case neither list nor any gauge is
// touched.
int FieldController::Create(const CharaModel& model, bool ally, int stageIndex, Engine::Vector3 position) {
    Containers::FieldContainer* field = fieldContainer.Get();
    CharaActor* actor = field ? field->CreateChara(model, ally, stageIndex, position) : nullptr;
    if (!actor) return 0;
    (ally ? selfCharaList : enemyCharaList).emplace_back(actor);
    _CreateGauge(actor);
    return actor->uniqId;
}

// Only passes on a request. The actor stays listed until GiveBack, at the end of an OnUpdate,
// finds that IsDestory answers true.
void FieldController::DeleteChara(int uniqId) {
    if (CharaActor* actor = GetActor(uniqId)) actor->SelfDestroyRequest(true);
}

CharaActor* FieldController::GetActor(int uniqId) const {
    if (CharaActor* actor = GetActor(uniqId, true)) return actor;
    return GetActor(uniqId, false);
}

CharaActor* FieldController::GetActor(int uniqId, bool ally) const {
    for (const auto& ref : ally ? selfCharaList : enemyCharaList)
        if (CharaActor* actor = ref.Get(); actor && actor->uniqId == uniqId) return actor;
    return nullptr;
}

void FieldController::CharaActorUpdateModel(int uniqId, const CharaModel& model) {
    if (CharaActor* actor = GetActor(uniqId)) actor->UpdateModel(model);
}

float FieldController::GaugeFill(int hp, int maxHp) {
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0. The
    // result is not clamped, so 150 of 100 gives 1.5.
    return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
}

void FieldController::_CreateGauge(CharaActor* actor) {
    Containers::GaugeRootContainer* root = gaugeRootContainer.Get();
    if (!root || !actor) return;
    // One gauge per character: a copy taken again keeps (or regains) one.
    Containers::GaugeContainer* gauge = actor->gauge.Get();
    if (!gauge) gauge = root->CreateGauge(actor->gaugePivot ? actor->gaugePivot.Get() : actor->cachedTransform());
    actor->gauge = gauge;
    if (!gauge) return;
    gauge->SetProgress(GaugeFill(actor->currentHP, actor->charaModel.hp), false);
    // The callback holds a Ref instead of the raw pointer, so an HP change after the gauge is gone
    // finds null and does nothing.
    Engine::Ref<Containers::GaugeContainer> ref(gauge);
    actor->onUpdateHP = [ref](int hp, int maxHp) {
        if (Containers::GaugeContainer* g = ref.Get()) g->SetProgress(GaugeFill(hp, maxHp), false);
    };
}

CharaActor* FieldController::GetNearActor(const CharaActor* self, bool opponent, bool /*movable*/) const {
    if (!self) return nullptr;
    // Picks the list relative to self: an ally seeking opponents (true == true) searches the
    // enemies, an enemy seeking opponents (false == true) searches the allies, and an enemy
    // seeking its own side (false == false) searches the enemies.
    const bool enemies = self->ally == opponent;
    CharaActor* best = nullptr;
    // Distances are compared squared, so 10000 limits the search to 100 units. Because the test is
    // <=, the later entry wins a tie.
    float bestDistance = 10000;
    const Engine::Vector3 own = self->GetTransform()->Position();
    for (const auto& ref : enemies ? enemyCharaList : selfCharaList) {
        CharaActor* c = ref.Get();
        if (!c || c == self || c->currentStageIndex != self->currentStageIndex || c->IsDead() || c->IsDestory()) continue;
        const float d = (c->GetTransform()->Position() - own).SqrMagnitude();
        if (d <= bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

void FieldController::OnUpdate() {
    const std::vector<Engine::Ref<CharaActor>> allies = selfCharaList;
    // Starting from 0 means that with no ally left the current stage falls back to 0. Each ally's
    // stage is read after its own step, so a move made in this frame counts at once.
    int furthest = 0;
    for (const auto& ref : allies) {
        CharaActor* actor = ref.Get();
        if (!actor || actor->IsDestory()) continue;
        if (actor->state) actor->OnUpdate();
        furthest = std::max(furthest, actor->currentStageIndex);
    }
    if (furthest != currentStageIndex) {
        currentStageIndex = furthest;
        StageController::Instance()->SetCurrentStage(furthest);
        // Calls a copy of the callback, so a handler may replace onUpdateStage while it runs.
        if (auto call = onUpdateStage) call(furthest);
    }
    // Copied only now, so enemies added by the ally steps or the stage callback are included.
    const std::vector<Engine::Ref<CharaActor>> enemies = enemyCharaList;
    for (const auto& ref : enemies) {
        CharaActor* actor = ref.Get();
        if (actor && !actor->IsDestory() && actor->state) actor->OnUpdate();
    }
    GiveBack(selfCharaList);
    GiveBack(enemyCharaList);
}

void FieldController::GiveBack(std::vector<Engine::Ref<CharaActor>>& list) {
    auto* pool = Framework::Pools::ObjectPool::Instance();
    // Walks backwards because erase shifts later entries down: removing entry 2 of 5 moves only 3
    // and 4, which were already checked.
    for (std::size_t i = list.size(); i-- > 0;) {
        CharaActor* actor = list[i].Get();
        if (actor && !actor->IsDestory()) continue;
        if (actor) {
            if (Containers::GaugeContainer* gauge = actor->gauge.Get()) pool->DestroyPool(gauge->cachedGameObject());
            // Cleared so that this actor, when reused, gets a new gauge from _CreateGauge instead
            // of keeping the one just returned.
            actor->gauge = nullptr;
            pool->DestroyPool(actor->cachedGameObject());
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Client::Game::Controllers
