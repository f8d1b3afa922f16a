/*
 * Builds the objects of the animal collection in code and registers the builders as templates.
 * MakeViewer assembles three layers: a back canvas with the page view that takes the drags, a
 * stage of models seen by its own camera, and a front canvas with text and buttons. It hands the
 * parts to the CollectionContainer through its public fields, so that component can work without
 * searching the hierarchy. MakeAnimal makes a single model, whose AnimalModelTint carries the
 * mesh's colour over to its side view.
 */
#include "Client/Scenes/AnimalTemplates.h"

#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/UI/ScrollSnapSelector.h"
#include "Client/Game/Containers/Collections/CollectionContainer.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "Client/Scenes/ResultWidgets.h"
#include "Client/Scenes/UiBuild.h"
#include "Client/Scenes/UiText.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Client::Scenes {

// Keeps an animal model's side view in the tint of its skinned mesh.
class AnimalModelTint : public Engine::Component {
    ENGINE_COMPONENT(AnimalModelTint, "Client.Scenes.AnimalModelTint")

public:
    Engine::Ref<Engine::SkinnedMeshRenderer> mesh;
    Engine::Ref<Engine::SpriteRenderer> side;

protected:
    // The colour is copied on every LateUpdate, so code that tints the mesh's material needs to
    // know nothing of the sprite.
    void LateUpdate() override {
        if (mesh && side) side->color = mesh->GetMaterial()->Color();
    }
};

namespace {

// Each name serves both as the end of the template's key and as the sprite's name in
// kAnimalSideSheet, so a new entry needs a sprite of exactly that name.
constexpr const char* kAnimals[] = {"Cat", "Dog", "Rabbit", "Bear", "Fox", "Panda", "Penguin", "Owl", "Pig", "Frog"};
constexpr float kPlinthRadius = 0.62f;
constexpr float kPlinthHeight = 0.08f;
constexpr Engine::Vector3 kStage{0, 0, -1000};   // behind the main camera, which sees nothing of it
constexpr float kCameraTilt = 14;                 // degrees down onto the plinths
constexpr Engine::Color kCover{0, 0, 0, 0.55f};

Engine::GameObject* MakeAnimal(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* mesh = go->AddComponent<Engine::SkinnedMeshRenderer>();
    mesh->sharedMesh = Engine::Mesh::Cylinder(kPlinthRadius, kPlinthHeight, 20);
    mesh->GetMaterial()->SetColor(Engine::Color::White);
    Engine::GameObject* sideObject = Engine::GameObject::Create("Side", go->GetTransform());
    auto* side = sideObject->AddComponent<Engine::SpriteRenderer>();
    side->sprite = Framework::Core::ResourceManager::Instance()->GetSprite(kAnimalSideSheet, name);
    // The side view's feet on the plinth.
    const float half = side->sprite ? side->sprite->rect.height / side->sprite->pixelsPerUnit / 2 : 0.5f;
    // The centre is raised by the plinth's half height and 92% of the sprite's half height, so the
    // picture dips slightly into the plinth. A sprite 200 pixels high at 100 pixels a unit has
    // half = 1: its centre lies at 0.04 + 0.92 = 0.96 and, if pivoted there, its lower edge at
    // -0.04. Without a sprite, half is 0.5 and the height 0.5.
    sideObject->GetTransform()->SetLocalPosition({0, kPlinthHeight / 2 + half * 0.92f, 0});
    auto* tint = go->AddComponent<AnimalModelTint>();
    tint->mesh = mesh;
    tint->side = side;
    return go;
}

// The object gets no graphic, so it takes up its 60 x 60 place without drawing anything.
Engine::GameObject* MakeAnchor(Engine::Transform* parent) {
    Engine::RectTransform* rect = Pinned("ScrollViewPoint", parent, {0, 0.5f}, {60, 60});
    return rect->GetGameObject();
}

// The caller's sorting order places the canvas relative to the viewer camera, which is drawn in
// the same sequence.
Engine::RectTransform* ViewerCanvas(const char* name, Engine::Transform* parent, int sortingOrder) {
    auto* go = Engine::GameObject::Create<Engine::RectTransform>(name, parent);
    go->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<Engine::CanvasScaler>();
    return go->GetTransformAs<Engine::RectTransform>();
}

Engine::GameObject* MakeViewer(Engine::Transform* parent) {
    using Game::Containers::Collections::CollectionContainer;
    Engine::GameObject* top = Engine::GameObject::Create("CollectionViewer", parent);
    auto* viewer = top->AddComponent<CollectionContainer>();
    Engine::GameObject* root = Engine::GameObject::Create("Root", top->GetTransform());
    viewer->root = root;

    // Behind the models: the cover, the panel and the page view.
    Engine::RectTransform* back = ViewerCanvas("ViewerBack", root->GetTransform(), kViewerSortingOrder);
    viewer->canvasRoot = back;
    Engine::RectTransform* cover = Stretched("Cover", back);
    cover->GetGameObject()->AddComponent<Engine::Image>()->SetColor(kCover);   // takes every tap
    Engine::RectTransform* panel = Pinned("Panel", back, {0.5f, 0.5f}, {620, 1000});
    SlicedImage(panel->GetGameObject(), "dialog_panel");
    Label(Pinned("Title", panel, {0.5f, 1}, {480, 56}, {0, -24}), 36, kInk, Engine::TextAnchor::MiddleCenter,
          Engine::FontStyle::Bold)
        ->SetText("どうぶつずかん");
    Engine::RectTransform* pages = Pinned("Pages", back, {0.5f, 0.5f}, {640, 520}, {0, 0});
    pages->GetGameObject()->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});   // drags anywhere on it
    auto* scroll = pages->GetGameObject()->AddComponent<ScrollSnapSelector>();
    Engine::RectTransform* content = NewRect("Content", pages);
    // Anchors and pivot both sit at the left middle, so a larger width extends the content to the
    // right while its left edge stays put. It starts exactly as large as the page view, 640 x 520.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({640, 520});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetVertical(false);
    viewer->scrollSnapSelector = scroll;
    viewer->contentRoot = content;
    // This field receives the anchor template, not a sprite. The lookup happens when a viewer is
    // made, so the anchor must be registered by then.
    viewer->damySprite = Engine::Templates::Find(kCollectionAnchorTemplate);

    // The models, seen by their own camera between the two canvases.
    Engine::GameObject* stage = Engine::GameObject::Create("Stage", root->GetTransform());
    // A world position, so the stage lands at kStage wherever the viewer's parent is; the camera
    // below is placed relative to it.
    stage->GetTransform()->SetPosition(kStage);
    Engine::GameObject* models = Engine::GameObject::Create("Models", stage->GetTransform());
    viewer->gameObjectRoot = models->GetTransform();
    Engine::GameObject* eye = Engine::GameObject::Create("ViewerCamera", stage->GetTransform());
    // From 10 units in front and 2.2 up, a tilt of 14 degrees drops the line of sight by about
    // 2.49, so it meets the stage's z = 0 plane at about y = -0.29, just below the stage's origin.
    eye->GetTransform()->SetLocalPosition({0, 2.2f, -10});
    eye->GetTransform()->SetLocalEulerAngles({kCameraTilt, 0, 0});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    // The size is half the visible height: 2 x 5.68 units at 100 pixels each make 1136 pixels.
    camera->orthographicSize = 5.68f;   // 100 pixels a unit on the reference screen
    // ModelLayer gives a layer number and the mask wants a bit, so layer 5, for instance, would
    // become 32. A model left on another layer is not drawn by this camera.
    camera->cullingMask = 1 << CollectionContainer::ModelLayer();
    camera->drawInCanvasOrder = true;
    // With kViewerSortingOrder at 20, the back canvas, the camera and the front canvas take 20, 21
    // and 22; changing one offset alone can put the models over the buttons or under the panel.
    camera->canvasSortingOrder = kViewerSortingOrder + 1;
    viewer->canvasCamera = camera;

    // Over the models: the mission or the name, the gauge and the buttons.
    Engine::RectTransform* front = ViewerCanvas("ViewerFront", root->GetTransform(), kViewerSortingOrder + 2);
    viewer->missionText = PlainLabel(Pinned("MissionText", front, {0.5f, 0.5f}, {560, 60}, {0, -250}), 28, kInk,
                                     Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold);
    auto* gauge = InstantiateTemplate<Game::Containers::GaugeContainer>(kGaugeTemplate, front);
    // Without a gauge the rest of the viewer is still built and gaugeContainer keeps its initial
    // value.
    if (gauge) {
        auto* rect = gauge->GetGameObject()->GetTransformAs<Engine::RectTransform>();
        rect->SetAnchoredPosition({0, -320});
        viewer->gaugeContainer = gauge;
    }
    // It has the same offset as the gauge, so moving one of them calls for a look at the other.
    Engine::RectTransform* select = Pinned("SelectButton", front, {0.5f, 0.5f}, {260, 80}, {0, -320});
    // Both click handlers capture this Ref and test it before calling, instead of relying on the
    // raw viewer pointer.
    Engine::Ref<CollectionContainer> handle(viewer);
    LabelledButton(select, "button_green", "えらぶ", 32)->onClick.AddListener(viewer, [handle] {
        if (handle) handle->OnClickSelect();
    });
    viewer->selectButton = select->GetGameObject();
    LabelledButton(Pinned("CloseButton", front, {0.5f, 0.5f}, {240, 80}, {0, -430}), "button_blue", "閉じる", 32)
        ->onClick.AddListener(viewer, [handle] {
            if (handle) handle->OnClickClose();
        });
    // Only Root is switched off, after everything is wired; the object that carries the
    // CollectionContainer stays active itself.
    root->SetActive(false);
    return top;
}

}  // namespace

void RegisterAnimalTemplates() {
    // Each builder owns a copy of its name: "City/Prefabs/Animals/Cat" leads to MakeAnimal("Cat",
    // parent).
    for (const char* name : kAnimals)
        Engine::Templates::Register(std::string(kAnimalModelPrefix) + name,
                                    [animal = std::string(name)](Engine::Transform* parent) { return MakeAnimal(animal, parent); });
    Engine::Templates::Register(kCollectionAnchorTemplate, MakeAnchor);
    Engine::Templates::Register(kCollectionViewerTemplate, MakeViewer);
}

}  // namespace Client::Scenes
