#pragma once
// The animal collection viewer: one page per animal model in a page-snapping
// scroll view, the models drawn by a camera of their own between the
// viewer's panel and its buttons, each turning about y, the current page's
// model twice its size; for a locked animal its mission and a progress
// gauge, for an unlocked one its name and the select button.
//
// Pages and records: a record whose model is missing gets no page, so the
// viewer keeps a page -> record map (pageRecords). The chosen animal is
// stored as its record id (SkinAchievementController::SetCurrentIndex) and
// opened on the page of that record (page 0 when it has none).
//
// Initialize() builds the pages (again on a later call, dropping the old
// ones); SetActive shows or hides root; OnUpdate (called by the holder each
// frame) keeps each model under its page's anchor while root is active.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/Master/CollectionMaster.h"
#include "engine/core/object_template.h"
#include "engine/tween/tween.h"

namespace Engine {
class Camera;
class RectTransform;
class Text;
}  // namespace Engine
class ScrollSnapSelector;

namespace Client::Game::Containers {
class GaugeContainer;
}

namespace Client::Game::Containers::Collections {

class CollectionContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(CollectionContainer, "Client.Game.Containers.Collections.CollectionContainer")

public:
    static constexpr float kPageWidth = 320;      // content units per page
    static constexpr float kAnchorSize = 60;
    static constexpr float kModelY = -1;          // the models' height under gameObjectRoot
    static constexpr float kTurnSeconds = 10;     // one full turn about y
    static constexpr const char* kLayer = "UI";   // the models' layer
    static constexpr int kLayerNumber = 5;        // the layer named kLayer when no layer has that name yet
    static constexpr Engine::Color kUnlockedTint = Engine::Color::White;
    static constexpr Engine::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};

    // ---- Set by the scene ---------------------------------------------------
    Engine::Ref<Engine::RectTransform> canvasRoot;      // the canvas of the scroll view
    Engine::Ref<Engine::GameObject> root;               // shown and hidden by SetActive
    Engine::Ref<Engine::RectTransform> contentRoot;     // the scroll content
    Engine::Ref<Engine::Transform> gameObjectRoot;      // parent of the models
    Engine::Ref<Engine::Camera> canvasCamera;           // the camera that draws the models
    Engine::Ref<Engine::GameObject> selectButton;
    Engine::Ref<Engine::Text> missionText;
    Engine::Ref<GaugeContainer> gaugeContainer;
    std::shared_ptr<const Engine::ObjectTemplate> damySprite;   // an invisible anchor point
    Engine::Ref<ScrollSnapSelector> scrollSnapSelector;

    // ---- State ----------------------------------------------------------------
    int currentIndex = 0;                                      // the page shown
    std::vector<Model::Master::CollectionModel> modelList;     // every record, in file order
    std::vector<std::size_t> pageRecords;                      // page -> index in modelList
    std::vector<Engine::Ref<Engine::RectTransform>> scrollViewPointList;   // one anchor per page
    std::vector<Engine::Ref<Engine::GameObject>> animalObjectList;         // one model per page
    std::vector<float> modelDefaultScaleList;                  // each model's starting x scale

    std::function<void()> onClickClose = [] {};
    std::function<void()> onClickSelect = [] {};

    void Initialize() override;
    void SetActive(bool sw) override;
    void OnUpdate();
    // Stores the current page's animal as the chosen one (an unlocked one
    // only), then onClickSelect, then OnClickClose.
    void OnClickSelect();
    void OnClickClose();
    void _OnEndDrag(int xPage, int yPage);
    static void _SetLayer(Engine::GameObject* obj, int layer);
    // The number of the layer named kLayer (naming kLayerNumber so first).
    static int ModelLayer();

    // The record of a page; null outside the pages.
    const Model::Master::CollectionModel* RecordOfPage(int page) const;

private:
    void _AddAnimal(std::size_t i, const std::string& prefabName, bool achieved);
    void _UpdatePosition();
    void Clear();

    std::vector<Engine::Tween> turning;
};

}  // namespace Client::Game::Containers::Collections
