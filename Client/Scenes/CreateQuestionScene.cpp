/*
 * Builds the puzzle authoring screen in code and drives it without a user for batch runs.
 * BuildCreateQuestionScene makes the scene, creater and checker components, lays out the controls
 * and hands the scene pointers to those it reads, with each button calling one handler.
 * RunAuthoringBatches goes through the same controls: it loads the scene afresh, fills in the
 * sliders and the count, calls the Create handler and steps frames until creation stops.
 * RegisterCreateQuestionScene has to run before either way of loading the scene.
 */
#include "Client/Scenes/CreateQuestionScene.h"

#include <string>

#include "Client/Game/Scene/CreateQuestionScene.h"
#include "Client/Game/Word/CrossWordCreater.h"
#include "Client/Game/Word/ForbiddenWordChecker.h"
#include "Client/Game/Word/Viewer/ParamSliderViewer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

using Game::Scene::CreateQuestionScene;
using Game::Word::CrossWordCreater;
using Game::Word::Viewer::ParamSliderViewer;

namespace {

constexpr Engine::Color kPlaceholderInk{0.55f, 0.58f, 0.65f, 1};
constexpr float kCell = 35;   // the preview grid
// The ends of both sliders and also their starting values, so the screen opens on the full range
// of 3 to 14 words.
constexpr int kWordCountLow = 3;
constexpr int kWordCountHigh = 14;
// The preview root holds the 10 x 8 field's largest extent, 11 x 9 cells.
constexpr Engine::Vector2 kPreviewSize{11 * kCell, 9 * kCell};
// Its size also centres the preview root in BuildCreateQuestionScene, so a change here moves the
// preview along with the panel.
constexpr Engine::Rect kPreviewPanel{20, 420, 600, 420};

// The plate is both the look and the button's target graphic. No listener is attached here; the
// caller adds it to the returned button.
Engine::Button* NewButton(const std::string& name, Engine::Transform* parent, const Engine::Rect& r, const char* sprite,
                          const std::string& caption) {
    Engine::RectTransform* rect = Box(name, parent, r);
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), sprite);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    Engine::RectTransform* captionRect = Stretched("Text", rect);
    captionRect->SetAnchoredPosition({0, 3});   // over the button's face, above its lip
    Label(captionRect, 22, Engine::Color::White)->SetText(caption);
    return button;
}

// Text and placeholder share the same inset, 12 pixels on each side, so the typed text starts
// where the hint stood.
Engine::InputField* NewInputField(const std::string& name, Engine::Transform* parent, const Engine::Rect& r,
                                  const std::string& placeholderText) {
    Engine::RectTransform* rect = Box(name, parent, r);
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), "cell");
    auto* field = rect->GetGameObject()->AddComponent<Engine::InputField>();
    field->SetTargetGraphic(plate);
    Engine::RectTransform* textRect = Stretched("Text", rect);
    textRect->SetSizeDelta({-24, 0});
    field->SetTextComponent(Label(textRect, 26, kInk, Engine::TextAnchor::MiddleLeft));
    Engine::RectTransform* placeholderRect = Stretched("Placeholder", rect);
    placeholderRect->SetSizeDelta({-24, 0});
    Engine::Text* placeholder =
        Label(placeholderRect, 26, kPlaceholderInk, Engine::TextAnchor::MiddleLeft, Engine::FontStyle::Italic);
    placeholder->SetText(placeholderText);
    field->SetPlaceholder(placeholder);
    return field;
}

// A labelled slider over the word counts with its number.
ParamSliderViewer* NewWordCountSlider(const std::string& name, Engine::Transform* parent, float y, const std::string& caption,
                                      int value) {
    Label(Box(name + "Label", parent, {20, y, 90, 50}), 24, kInk)->SetText(caption);
    Engine::RectTransform* rect = Box(name, parent, {120, y + 12, 400, 26});
    // The frame takes the pointer over the whole bar, while the fill drawn on top of it lets the
    // pointer through.
    SlicedImage(rect->GetGameObject(), "gauge_frame")->SetRaycastTarget(true);
    Engine::RectTransform* fillArea = Stretched("Fill Area", rect);
    fillArea->SetSizeDelta({-8, -8});
    Engine::RectTransform* fill = Stretched("Fill", fillArea);
    Engine::Image* bar = SlicedImage(fill->GetGameObject(), "gauge_bar");
    bar->SetColor({0.45f, 0.65f, 0.95f, 1});
    bar->SetRaycastTarget(false);
    Engine::RectTransform* handleArea = Stretched("Handle Slide Area", rect);
    // Shortens the handle's track by 13 pixels at each end, half the bar's height of 26.
    handleArea->SetSizeDelta({-26, 0});
    Engine::RectTransform* handle = Stretched("Handle", handleArea);
    // 10 more than the bar's height of 26 makes the knob 36 tall, the same as its width value of
    // 36.
    handle->SetSizeDelta({36, 10});
    auto* knob = handle->GetGameObject()->AddComponent<Engine::Image>();
    knob->SetSprite(UiSprite("circle"));
    knob->SetColor({0.25f, 0.45f, 0.8f, 1});

    auto* slider = rect->GetGameObject()->AddComponent<Engine::Slider>();
    slider->SetTargetGraphic(knob);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // The range and the whole-number rule go in before the value, so the value is set against its
    // real range and not the slider's defaults.
    slider->SetMinValue(kWordCountLow);
    slider->SetMaxValue(kWordCountHigh);
    slider->SetWholeNumbers(true);
    slider->SetValue(static_cast<float>(value));

    auto* viewer = rect->GetGameObject()->AddComponent<ParamSliderViewer>();
    viewer->slider = slider;
    viewer->numText = Label(Box(name + "Num", parent, {530, y, 90, 50}), 28, kInk);
    // Writes the starting number by hand, so the label is right before the slider is first moved.
    viewer->numText->SetText(std::to_string(value));
    return viewer;
}

// Anchor and pivot are both top-left, so a copy's position is the offset of its top-left corner
// from its parent's. The text is left empty for whoever makes the copy. The raycast is off, as the
// cell is only for show.
Engine::GameObject* MakeDebugViewer(Engine::Transform* parent) {
    Engine::RectTransform* rect = NewRect("DebugViewer", parent);
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({kCell, kCell});
    SlicedImage(rect->GetGameObject(), "cell")->SetRaycastTarget(false);
    Label(Stretched("Text", rect), 24, kInk);
    return rect->GetGameObject();
}

// Binds a button to a member function of the scene that takes no arguments. The scene is also
// passed as the listener's target, next to the pointer that the lambda captures.
template <class Handler>
void Wire(Engine::Button* button, CreateQuestionScene* scene, Handler handler) {
    button->onClick.AddListener(scene, [scene, handler] { (scene->*handler)(); });
}

// The components come first, because the controls below are stored in their fields and the button
// callbacks capture their pointers.
void BuildCreateQuestionScene(Engine::Scene&) {
    Engine::Transform* canvas = NewSceneCanvas(kPaper)->GetTransform();

    auto* scene = Engine::GameObject::Create("CreateQuestionScene")->AddComponent<CreateQuestionScene>();
    auto* creater = Engine::GameObject::Create("CrossWordCreater")->AddComponent<CrossWordCreater>();
    auto* checker = Engine::GameObject::Create("ForbiddenWordChecker")->AddComponent<ForbiddenWordChecker>();
    scene->wordCreater = creater;

    Label(Box("Title", canvas, {20, 1070, 600, 50}), 34, kInk)->SetText("問題作成");
    scene->sliderMin = NewWordCountSlider("SliderMin", canvas, 1000, "最小", kWordCountLow);
    scene->sliderMax = NewWordCountSlider("SliderMax", canvas, 940, "最大", kWordCountHigh);

    Label(Box("QuestionNumLabel", canvas, {20, 860, 100, 64}), 24, kInk)->SetText("問題数");
    scene->questionNumInput = NewInputField("QuestionNumInput", canvas, {120, 860, 160, 64}, "count");
    Wire(NewButton("CreateButton", canvas, {300, 860, 150, 64}, "button_green", "Create"), scene,
         &CreateQuestionScene::OnClickCreateButton);
    Wire(NewButton("CancelButton", canvas, {460, 860, 160, 64}, "button_red", "Cancel"), scene,
         &CreateQuestionScene::OnClickCancelButton);

    Engine::RectTransform* panel = Box("PreviewPanel", canvas, kPreviewPanel);
    SlicedImage(panel->GetGameObject(), "dialog_panel")->SetRaycastTarget(false);
    // Hangs from the panel's top-left corner and is centred by hand: (600 - 385) / 2 = 107.5 to
    // the right and (420 - 315) / 2 = 52.5 down, negative because y points up.
    Engine::RectTransform* previewRoot =
        Pinned("PreviewRoot", panel, {0, 1},
               kPreviewSize, {(kPreviewPanel.width - kPreviewSize.x) / 2, -(kPreviewPanel.height - kPreviewSize.y) / 2});
    // The template is looked up while the scene is being built, so it must be registered before
    // the scene is loaded.
    creater->SetPreview(previewRoot, Engine::Templates::Find(kDebugViewerTemplate));

    scene->inputField = NewInputField("InputField", canvas, {20, 330, 280, 64}, "question5_0");
    Wire(NewButton("DebugViewButton", canvas, {310, 330, 150, 64}, "button_blue", "DebugView"), scene,
         &CreateQuestionScene::OnClickDebugViewButton);
    Wire(NewButton("CreateDebugButton", canvas, {470, 330, 150, 64}, "button_blue", "CreateDebug"), scene,
         &CreateQuestionScene::OnClickCreateDebug);

    scene->debugDispWordNum = NewInputField("DebugDispWordNum", canvas, {20, 250, 110, 64}, "words");
    Wire(NewButton("DispButton", canvas, {140, 250, 110, 64}, "button_blue", "Disp"), scene,
         &CreateQuestionScene::OnClickDebugDisp);
    Wire(NewButton("BackButton", canvas, {260, 250, 110, 64}, "button_blue", "Back"), scene,
         &CreateQuestionScene::OnClickDebugDispBack);
    Wire(NewButton("NextButton", canvas, {380, 250, 110, 64}, "button_blue", "Next"), scene,
         &CreateQuestionScene::OnClickDebugDispNext);
    scene->debugStageIndexText = Label(Box("DebugStageIndexText", canvas, {500, 250, 120, 64}), 30, kInk);
    scene->debugStageIndexText->SetText("0");

    // These two handlers belong to the checker, which Wire can't bind since it takes only a
    // CreateQuestionScene.
    NewButton("CheckForbiddenWordButton", canvas, {20, 160, 290, 64}, "button_orange", "CheckForbiddenWord")
        ->onClick.AddListener(checker, [checker] { checker->CheckForbiddenWord(); });
    NewButton("CreateCSVButton", canvas, {330, 160, 290, 64}, "button_orange", "CreateCSV")
        ->onClick.AddListener(checker, [checker] { checker->CreateCSV(); });
}

}  // namespace

// The order of the two calls doesn't matter, as the template is only looked up when the scene is
// built.
void RegisterCreateQuestionScene() {
    Engine::Templates::Register(kDebugViewerTemplate, MakeDebugViewer);
    Engine::SceneRegistry::Register(kCreateQuestionScene, BuildCreateQuestionScene);
}

// ---- Headless batches ---------------------------------------------------------

namespace {

// An upper limit, not a wait: LoadAnew stops stepping as soon as the scene has started. At 60
// frames a second it comes to one minute.
constexpr int kStartFrames = 3600;   // the start-up reads every master first

// Loads the scene at once and steps frames until its component has started. Returns null when the
// load is refused, the component isn't found or the limit runs out, so a caller never gets a scene
// that hasn't started.
CreateQuestionScene* LoadAnew(const std::function<void()>& step) {
    Engine::World& world = Engine::World::Get();
    if (!world.RequestLoad(kCreateQuestionScene)) return nullptr;
    world.ApplyPendingLoad();
    auto* scene = Engine::FindObjectOfType<CreateQuestionScene>();
    for (int i = 0; scene && !scene->IsStarted() && i < kStartFrames; ++i) step();
    return scene && scene->IsStarted() ? scene : nullptr;
}

}  // namespace

// Runs the batches in order and stops at the first failure, leaving the later ones unrun; an empty
// list succeeds. The fresh load per batch keeps one batch's failed rounds and end state from being
// read as the next one's.
AuthoringResult RunAuthoringBatches(const std::vector<AuthoringBatch>& batches, int maxRounds,
                                    const std::function<void()>& step) {
    for (const AuthoringBatch& batch : batches) {
        CreateQuestionScene* scene = LoadAnew(step);
        if (!scene) return {false, "the authoring scene did not start"};
        // These pointers belong to the scene just loaded, so they are fetched again for each
        // batch.
        Engine::Slider* low = scene->sliderMin ? scene->sliderMin->slider.Get() : nullptr;
        Engine::Slider* high = scene->sliderMax ? scene->sliderMax->slider.Get() : nullptr;
        if (!low || !high || !scene->questionNumInput) return {false, "the authoring scene lacks its sliders or count field"};
        low->SetValue(static_cast<float>(batch.minWords));
        high->SetValue(static_cast<float>(batch.maxWords));
        scene->questionNumInput->SetText(std::to_string(batch.count));
        scene->OnClickCreateButton();
        while (scene->inCreating) {
            // Checked before each frame: with maxRounds 3, the run is cancelled on the first check
            // that finds three failed rounds. The word count is read before the cancel, so the
            // message names the size being tried whatever the cancel resets.
            if (scene->failedRounds >= maxRounds) {
                const int words = scene->wordCount;
                scene->OnClickCancelButton();
                return {false, "no puzzle of " + std::to_string(words) + " words after " + std::to_string(maxRounds) +
                                   " rounds of tries"};
            }
            step();
        }
        // inCreating also goes false when creation breaks off or never began, so only the Ended
        // state counts as success.
        if (scene->createCoroutine.state != CreateQuestionScene::BatchTask::State::Ended)
            return {false, "the batch of " + std::to_string(scene->wordCount) + " words stopped"};
    }
    return {};
}

}  // namespace Client::Scenes
