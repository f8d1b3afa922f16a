/*
 * Builds a scrollable row of turning 3D models from the master records and lets the player choose
 * an unlocked one. Each usable record becomes a page, and the lists of models, anchors, default
 * scales and turns share the page index, while pageRecords leads from a page back to its record.
 * The anchors scroll with the UI content; the models live under a separate root and are moved
 * under their anchors on each visible update. _OnEndDrag settles the current page, which
 * OnClickSelect later reads.
 */
#include "Client/Game/Containers/Collections/CollectionContainer.h"

#include <algorithm>

#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Observers/UI/ScrollSnapSelector.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "Client/Game/Controllers/SkinAchievementController.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::Collections {

using Controllers::SkinAchievementController;
using Model::Master::CollectionMaster;
using Model::Master::CollectionModel;

namespace {

// The goal comes before the current value in the arguments, so the localized text must number its
// placeholders in that order.
std::string Localized(const std::string& key, int count, int value) {
    return Client::Framework::Localizations::LocalizeManager::Instance()->GetText(key, count, value);
}

// The kind's progress value; 0 for a kind the record does not name.
int ProgressOf(const CollectionModel& record) {
    const auto kind = record.GetAchieveType();
    return kind ? SkinAchievementController::Instance()->GetValue(*kind) : 0;
}

}  // namespace

void CollectionContainer::Initialize() {
    // Drops the previous build first, so a second call does not append pages to the old ones.
    Clear();
    const auto* master = Client::Framework::Dao::MasterManager::Get<CollectionMaster>();
    if (master)
        for (const CollectionModel* record : master->allList()) modelList.push_back(*record);
    Engine::Log::Info("CollectionMaster:" + std::to_string(modelList.size()));
    auto* skins = SkinAchievementController::Instance();
    // The record index i is not the page number: a record without a usable model adds no page and
    // the later ones move up.
    for (std::size_t i = 0; i < modelList.size(); ++i) _AddAnimal(i, modelList[i].prefabName, skins->IsAchieved(modelList[i].id));

    // The content holds one page per model, laid out by page.
    const auto pages = static_cast<int>(pageRecords.size());
    // One page width more than the pages need leaves equal room at both ends. Three pages give a
    // content 4 widths wide with anchors at 1, 2 and 3 widths.
    if (contentRoot)
        contentRoot->SetSizeDelta({static_cast<float>(pages) * kPageWidth + kPageWidth, contentRoot->SizeDelta().y});
    for (int page = 0; page < pages; ++page)
        if (auto* anchor = scrollViewPointList[static_cast<std::size_t>(page)].Get())
            anchor->SetAnchoredPosition({static_cast<float>(page + 1) * kPageWidth, 0});
    if (pages == 0) {
        // Nothing to show or choose.
        if (selectButton) selectButton->SetActive(false);
        if (gaugeContainer) gaugeContainer->SetActive(false);
        if (missionText) missionText->SetText("");
        return;
    }

    // Page 0 stays the start when the chosen record has no page. The comparison uses record ids,
    // since the stored choice is an id and not a page.
    int start = 0;
    const int chosen = skins->GetCurrentIndex();
    for (int page = 0; page < pages; ++page)
        if (modelList[pageRecords[static_cast<std::size_t>(page)]].id == chosen) start = page;
    if (auto* scroll = scrollSnapSelector.Get()) {
        scroll->Initialize(pages, 0, start, 0);
        Engine::Ref<CollectionContainer> self(this);
        scroll->onEndDrag = [self](int x, int y) {
            if (self) self->_OnEndDrag(x, y);
        };
        scroll->SetNormalizedPosition(scroll->GetSnapPosition());
    }
    if (gaugeContainer) gaugeContainer->SetStartText("0");
    // Runs the end-of-drag step by hand, so that scale, caption, button and gauge fit the start
    // page before the player has dragged anything.
    _OnEndDrag(start, 0);
}

// All the early returns come before the first list grows. Keep it so: a return between the
// additions would shift the lists against each other and pair models with the wrong anchors or
// records.
void CollectionContainer::_AddAnimal(std::size_t i, const std::string& prefabName, bool achieved) {
    if (prefabName.empty()) {
        Engine::Log::Info("AddAnimal:i=" + std::to_string(i) + " is null string");
        return;
    }
    if (!Model::Master::IsPlainName(prefabName)) {
        Engine::Log::Warning("AddAnimal:i=" + std::to_string(i) + " has a model name that is not a plain name; no page");
        return;
    }
    const auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(std::string(SkinAchievementController::PrefabPath) + prefabName);
    if (!prefab) {
        Engine::Log::Info("AddAnimal:prefabName=" + prefabName + " is null");
        return;
    }
    auto* pool = Client::Framework::Pools::ObjectPool::Instance();
    Engine::GameObject* model = pool->CreateGameObject(prefab);
    if (!model) return;
    Engine::GameObject* point = damySprite ? pool->CreateGameObject(damySprite) : nullptr;
    auto* anchor = point ? point->GetTransformAs<Engine::RectTransform>() : nullptr;
    if (!anchor) {
        // No anchor template: a bare point does the same.
        if (point) Engine::Destroy(point);
        anchor = Engine::GameObject::Create<Engine::RectTransform>("Anchor")->GetTransformAs<Engine::RectTransform>();
    }
    if (contentRoot) anchor->SetParent(contentRoot.Get(), false);
    // Anchoring to the left edge at mid-height makes the x position count from the content's left
    // side, as the page layout in Initialize expects.
    anchor->SetAnchors({0, 0.5f}, {0, 0.5f});
    anchor->SetSizeDelta({kAnchorSize, kAnchorSize});
    anchor->SetLocalScale({1, 1, 1});

    _SetLayer(model, ModelLayer());
    Engine::Transform* t = model->GetTransform();
    if (gameObjectRoot) t->SetParent(gameObjectRoot.Get(), false);
    t->SetLocalPosition({0, kModelY, 0});
    // The scale is noted before doubling, because _OnEndDrag multiplies the noted value. Only x is
    // kept, as the later scale is uniform: a default of 0.5 shows as 1.0 on the current page and
    // 0.5 on the others.
    const Engine::Vector3 scale = t->LocalScale();
    modelDefaultScaleList.push_back(scale.x);
    t->SetLocalScale(scale * 2);
    // A full turn ends where it began, so the mode must allow 360 degrees instead of taking the
    // shortest way, which would be no motion. Linear easing avoids a slowdown at each loop's seam.
    // The loop is endless and runs until Clear kills it.
    turning.push_back(Engine::Tweens::LocalRotate(t, {0, 360, 0}, kTurnSeconds, Engine::RotateMode::FastBeyond360)
                          .SetRelative()
                          .SetEase(Engine::Ease::Linear)
                          .SetLoops(-1, Engine::LoopType::Incremental));
    // The tint is decided here only, so a record unlocked later keeps its locked tint until the
    // next Initialize.
    if (auto* skin = model->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true))
        skin->GetMaterial()->SetColor(achieved ? kUnlockedTint : kLockedTint);

    pageRecords.push_back(i);
    scrollViewPointList.emplace_back(anchor);
    animalObjectList.emplace_back(model);
}

void CollectionContainer::SetActive(bool sw) {
    if (root) root->SetActive(sw);
    // Places the models at once, because OnUpdate skips them while hidden and they could otherwise
    // appear at outdated positions.
    if (sw) _UpdatePosition();
}

void CollectionContainer::OnUpdate() {
    if (root && root->ActiveInHierarchy()) _UpdatePosition();
}

void CollectionContainer::OnClickSelect() {
    const CollectionModel* record = RecordOfPage(currentIndex);
    if (!record) {
        Engine::Log::Warning("CollectionContainer: no page to choose");
    } else if (!SkinAchievementController::Instance()->IsAchieved(record->id)) {
        // A locked record keeps the screen open and calls no listener. With no page at all, the
        // code goes on to report and close, leaving the stored choice unchanged.
        Engine::Log::Warning("CollectionContainer: record " + std::to_string(record->id) + " is locked; not chosen");
        return;
    } else {
        SkinAchievementController::Instance()->SetCurrentIndex(record->id);
    }
    // The selection listener runs before the closing one, and by then the new choice is already
    // stored.
    if (auto selected = onClickSelect) selected();
    OnClickClose();
}

void CollectionContainer::OnClickClose() {
    SetActive(false);
    if (auto closed = onClickClose) closed();
}

void CollectionContainer::_OnEndDrag(int xPage, int /*yPage*/) {
    const CollectionModel* record = RecordOfPage(xPage);
    // A page outside the list changes nothing, so currentIndex keeps naming the last valid page.
    if (!record) return;
    currentIndex = xPage;
    // Resets all models and not just two, since a drag can pass several pages.
    for (std::size_t page = 0; page < animalObjectList.size(); ++page) {
        Engine::GameObject* model = animalObjectList[page].Get();
        if (!model) continue;
        const float s = modelDefaultScaleList[page] * (static_cast<int>(page) == xPage ? 2.0f : 1.0f);
        model->GetTransform()->SetLocalScale({s, s, s});
    }
    auto* localize = Client::Framework::Localizations::LocalizeManager::Instance();
    // An unlocked record shows its name and the select button. A locked one shows its mission text
    // and gauge instead, so button and gauge are never both switched on here.
    if (SkinAchievementController::Instance()->IsAchieved(record->id)) {
        if (selectButton) selectButton->SetActive(true);
        if (gaugeContainer) gaugeContainer->SetActive(false);
        if (missionText) missionText->SetText(localize->GetText(record->name));
        return;
    }
    const int value = ProgressOf(*record);
    if (selectButton) selectButton->SetActive(false);
    if (gaugeContainer) {
        gaugeContainer->SetActive(true);
        gaugeContainer->SetGoalText(std::to_string(record->count));
        // A goal of 0 or less is reached by any value: a full bar.
        gaugeContainer->SetProgress(record->count > 0 ? static_cast<float>(value) / static_cast<float>(record->count) : 1.0f,
                                    false);
    }
    if (missionText) missionText->SetText(Localized(record->achieveText, record->count, value));
}

void CollectionContainer::_UpdatePosition() {
    Engine::Camera* camera = canvasCamera.Get();
    Engine::Transform* parent = gameObjectRoot.Get();
    if (!camera || !parent) return;
    // Depth is measured along the view direction, not as straight distance. With the camera at (0,
    // 0, -10) facing +z and the parent at (3, 0, 5), it is 15, while the straight distance is
    // about 15.3.
    const Engine::Transform* eye = camera->GetTransform();
    // The models' plane seen from the camera: the screen x of each anchor
    // at that depth, in the models' parent.
    const float depth = Engine::Vector3::Dot(parent->Position() - eye->Position(), eye->Forward());
    for (std::size_t page = 0; page < animalObjectList.size() && page < scrollViewPointList.size(); ++page) {
        Engine::GameObject* model = animalObjectList[page].Get();
        const Engine::RectTransform* anchor = scrollViewPointList[page].Get();
        if (!model || !anchor) continue;
        const Engine::Vector3 screen = anchor->Position();   // screen canvases: world units are pixels
        const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
        // Only x follows the anchor; height and local z stay fixed, so vertical movement of the
        // anchor does not move the model.
        model->GetTransform()->SetLocalPosition({parent->InverseTransformPoint(world).x, kModelY, 0});
    }
}

void CollectionContainer::_SetLayer(Engine::GameObject* obj, int layer) {
    // A negative layer means that the name could not be resolved; the objects then keep the layer
    // they have.
    if (!obj || layer < 0) return;
    obj->SetLayer(layer);
    Engine::Transform* t = obj->GetTransform();
    // Children are changed too, because a layer applies to a single object and the visible meshes
    // may sit below the model's root.
    for (int c = 0; c < t->ChildCount(); ++c) _SetLayer(t->GetChild(c)->GetGameObject(), layer);
}

int CollectionContainer::ModelLayer() {
    // An existing layer of this name wins whatever its number. Otherwise the name is registered
    // under kLayerNumber and looked up again, so a failed registration shows as a negative result.
    if (const int layer = Engine::LayerMask::NameToLayer(kLayer); layer >= 0) return layer;
    Engine::LayerMask::SetLayerName(kLayerNumber, kLayer);
    return Engine::LayerMask::NameToLayer(kLayer);
}

// If records 0 and 2 have pages, page 1 leads to record 2. The pointer goes into modelList and is
// valid only until Clear empties it, so do not keep it across Initialize.
const CollectionModel* CollectionContainer::RecordOfPage(int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= pageRecords.size()) return nullptr;
    return &modelList[pageRecords[static_cast<std::size_t>(page)]];
}

void CollectionContainer::Clear() {
    // The endless turns are stopped before their models are destroyed, so that no tween is left
    // driving a transform that is gone.
    for (Engine::Tween& t : turning) t.Kill();
    turning.clear();
    for (auto& model : animalObjectList)
        if (model) Engine::Destroy(model.Get());
    // The list holds transforms, so the owning object is destroyed, not just the component.
    for (auto& anchor : scrollViewPointList)
        if (anchor) Engine::Destroy(anchor->GetGameObject());
    animalObjectList.clear();
    scrollViewPointList.clear();
    modelDefaultScaleList.clear();
    pageRecords.clear();
    modelList.clear();
    currentIndex = 0;
}

}  // namespace Client::Game::Containers::Collections
