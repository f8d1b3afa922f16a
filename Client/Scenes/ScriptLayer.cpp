/*
 * Builds the object trees that scripts show over a scene and wires them into one container.
 * RegisterScriptLayerTemplates binds template names to the maker functions, and AddScriptLayer
 * then makes copies by those names under one nested canvas, so registration has to come first. The
 * makers fill the public fields of the components they add, and the container receives its
 * finished parts before its Initialize runs. Later siblings draw over earlier ones, so the order
 * of calls in AddScriptLayer decides what covers what. The guide is registered here but not placed
 * by AddScriptLayer.
 */
#include "Client/Scenes/ScriptLayer.h"

#include <string>

#include "Client/Framework/Observers/AnimationObserver.h"
#include "Client/Framework/Observers/MaskObserver.h"
#include "Client/Framework/Scripts/ScriptMessageTarget.h"
#include "Client/Game/Containers/Scripts/Parts/StoryTalkContainer.h"
#include "Client/Game/Containers/Scripts/ScriptCharaContainer.h"
#include "Client/Game/Containers/Scripts/ScriptTouchArea.h"
#include "Client/Game/Containers/Scripts/TutorialScriptEngineContainer.h"
#include "Client/Game/Containers/UI/ScenarioContainer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/anim/animator.h"

namespace Client::Scenes {

using Framework::Observerss::AnimationObserver;
using Framework::Observerss::MaskObserver;
using Framework::Scripts::ScriptMessageTarget;
using Game::Containers::Scripts::ScriptCharaContainer;
using Game::Containers::Scripts::ScriptTouchArea;
using Game::Containers::Scripts::TutorialScriptEngineContainer;
using Game::Containers::Scripts::Parts::StoryTalkContainer;
using Game::Containers::UI::ScenarioContainer;

namespace {

constexpr Engine::Color kClear{0, 0, 0, 0};
constexpr Engine::Color kPlainBg{0.98f, 0.96f, 0.92f, 1};
constexpr Engine::Color kHint{0.96f, 0.55f, 0.2f, 1};
constexpr Engine::Color kPlaceholderInk{0.55f, 0.58f, 0.65f, 1};
constexpr float kGuideSize = 160;
constexpr float kGuideInterval = 0.25f;
constexpr int kGuideFrames = 3;
constexpr Engine::Vector2 kPanelSize{600, 220};
constexpr float kTalkPanelY = -150;      // from the screen's centre: below the middle, above the bottom buttons
constexpr float kWindowBottom = 40;      // the scenario window, from the screen's bottom
constexpr float kArrowSize = 48;
constexpr float kClosedScale = 0.9f;

// The sheet has to be loaded before its sprites are asked for, which is why the makers with sheets
// of their own call LoadSheet first. MakeGuide and MakeSpotlight treat the result as possibly
// null.
std::shared_ptr<Engine::Sprite> SheetSprite(const std::string& sheet, const std::string& name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(sheet, name);
}

void LoadSheet(const char* sheet) { Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({sheet}); }

// takesTaps counts even for a transparent colour: an image in kClear shows nothing yet still
// catches taps, which the talk window, the touch blocker and the touch zone rely on. With no
// sprite set the image is a flat fill of its colour, as the plain background uses it.
Engine::Image* PlainImage(Engine::RectTransform* rect, Engine::Color colour, bool takesTaps) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(takesTaps);
    return image;
}

// The message target goes on the same object as the container or touch component it serves, so
// call this with that object and not with one of its children.
void AcceptClose(Engine::GameObject* go) { go->AddComponent<ScriptMessageTarget>()->messages = {"Close"}; }

// A wrapping text of the window or the talk panel.
Engine::Text* BoxText(Engine::RectTransform* rect) {
    auto* text = rect->GetGameObject()->AddComponent<Engine::Text>();
    // The size and the box around it come from the header's shared constants, so content checks
    // that measure with them agree with what is shown here.
    text->SetFontSize(kTalkFontSize);
    text->SetColor(kInk);
    text->SetAlignment(Engine::TextAnchor::UpperLeft);
    text->SetRaycastTarget(false);
    return text;
}

// Unlike the spotlight, the arrow and the touch templates, the guide is returned active. Its three
// frames at 0.25 s take 0.75 s to run through once.
Engine::GameObject* MakeGuide(Engine::Transform* parent) {
    LoadSheet(kGuideSheet);
    Engine::RectTransform* rect = Pinned("Guide", parent, {0.5f, 0.5f}, {kGuideSize, kGuideSize});
    Engine::Image* image = PlainImage(rect, Engine::Color::White, false);
    auto* chara = rect->GetGameObject()->AddComponent<ScriptCharaContainer>();
    chara->image = image;
    chara->interval = kGuideInterval;
    // A sprite that is not found is still pushed, so the later frames keep their positions. The
    // front() below needs at least one entry, so kGuideFrames must stay above zero.
    for (int i = 0; i < kGuideFrames; ++i) chara->animationList.push_back(SheetSprite(kGuideSheet, "Guide_" + std::to_string(i)));
    image->SetSprite(chara->animationList.front());
    // An enabled image without a sprite would draw as a white 160 x 160 square, so it is switched
    // off in that case.
    image->SetEnabled(image->GetSprite() != nullptr);
    return rect->GetGameObject();
}

// Button, animator, observer and dialog component all sit on the root, so switching the root
// switches the whole dialog. Alpha 0 on the root and kClosedScale on the panel give the closed
// look from which the opening animation starts.
Engine::GameObject* MakeTalkWindow(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("TalkWindow", parent);
    Engine::GameObject* go = root->GetGameObject();
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(PlainImage(root, kClear, true));   // a tap anywhere closes the dialog
    go->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    // AnimationDialog plays its own sound on open: the silent controller.
    go->AddComponent<Engine::Animator>()->SetController(StandardDialogController(false));
    auto* observer = go->AddComponent<AnimationObserver>();
    auto* talk = go->AddComponent<StoryTalkContainer>();
    talk->animation = observer;
    AcceptClose(go);

    Engine::RectTransform* panel = Pinned("Panel", root, {0.5f, 0.5f}, kPanelSize, {0, kTalkPanelY});
    panel->SetLocalScale({kClosedScale, kClosedScale, 1});
    SlicedImage(panel->GetGameObject(), "dialog_panel")->SetRaycastTarget(false);
    Engine::RectTransform* textRect = Pinned("Text", panel, {0.5f, 0.5f}, {kTalkTextWidth, kTalkTextHeight}, {0, 8});
    BoxText(textRect);
    // TextEx joins the Text that BoxText has just put on this object, and the dialog keeps the
    // TextEx rather than the Text.
    talk->text = textRect->GetGameObject()->AddComponent<TextEx>();
    // "Tap to go on" at the panel's bottom right.
    Label(Pinned("Next", panel, {1, 0}, {40, 40}, {-30, 22}), 22, kHint)->SetText("▼");

    // The lambda holds a raw pointer to talk; button and talk live on the same object, so the
    // pointer does not outlast its target in normal use.
    button->onClick.AddListener(talk, [talk] { talk->OnClick(); });
    go->SetActive(false);
    return go;
}

// The root stays active and its three children start hidden, so the ScenarioContainer on the root
// can show the back plate, the picture and the window separately. They are made in drawing order,
// with the text window in front.
Engine::GameObject* MakeScenarioWindow(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("ScenarioWindow", parent);
    auto* scenario = root->GetGameObject()->AddComponent<ScenarioContainer>();
    AcceptClose(root->GetGameObject());

    Engine::RectTransform* back = Stretched("BackImage", root);
    scenario->backImage = PlainImage(back, Engine::Color::Black, false);
    back->GetGameObject()->SetActive(false);
    Engine::RectTransform* bg = Stretched("BgImage", root);
    scenario->bgImage = PlainImage(bg, Engine::Color::White, false);
    bg->GetGameObject()->SetActive(false);

    Engine::RectTransform* window = Pinned("Window", root, {0.5f, 0}, kPanelSize, {0, kWindowBottom});
    SlicedImage(window->GetGameObject(), "dialog_panel")->SetRaycastTarget(false);
    scenario->root = window->GetGameObject();
    scenario->comment = BoxText(Pinned("Comment", window, {0.5f, 0.5f}, {kTalkTextWidth, kTalkTextHeight}, {0, 8}));
    // The placeholder has the same box as the comment text, so the two would overlap if both had
    // something to show. Both are children of the window and vanish with it.
    Engine::Text* placeholder = Label(Pinned("LoadingText", window, {0.5f, 0.5f}, {kTalkTextWidth, kTalkTextHeight}),
                                      kTalkFontSize, kPlaceholderInk);
    placeholder->SetText("……");
    scenario->loadingText = placeholder;
    window->GetGameObject()->SetActive(false);
    return root->GetGameObject();
}

Engine::GameObject* MakeSpotlight(Engine::Transform* parent) {
    LoadSheet(kSpotlightSheet);
    Engine::RectTransform* rect =
        Pinned("Spotlight", parent, {0.5f, 0.5f}, {MaskObserver::ScreenAllSize, MaskObserver::ScreenAllSize});
    auto* raw = rect->GetGameObject()->AddComponent<Engine::RawImage>();
    // The texture is reached through the sprite, so a missing sprite has to be caught here; the
    // raw image then simply keeps no texture.
    if (auto sprite = SheetSprite(kSpotlightSheet, "SoftSpotlight")) raw->SetTexture(sprite->texture);
    raw->SetRaycastTarget(false);
    rect->GetGameObject()->AddComponent<MaskObserver>();
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

Engine::GameObject* MakeArrow(Engine::Transform* parent) {
    LoadSheet(kArrowSheet);
    Engine::RectTransform* rect = Pinned("Arrow", parent, {0.5f, 0.5f}, {kArrowSize, kArrowSize});
    Engine::Image* image = PlainImage(rect, Engine::Color::White, false);
    image->SetSprite(SheetSprite(kArrowSheet, "Pointer"));
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

// While active it catches taps meant for whatever is drawn beneath it. The talk window is placed
// after it in the layer and can still be tapped.
Engine::GameObject* MakeTouchBlocker(Engine::Transform* parent) {
    Engine::RectTransform* rect = Stretched("TouchBlocker", parent);
    PlainImage(rect, kClear, true);
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

// The zone starts at 0 x 0, so even when activated it covers nothing until it is given a size.
Engine::GameObject* MakeTouchArea(Engine::Transform* parent) {
    Engine::RectTransform* rect = Pinned("TouchArea", parent, {0.5f, 0.5f}, {0, 0});
    PlainImage(rect, kClear, true);
    rect->GetGameObject()->AddComponent<ScriptTouchArea>();
    AcceptClose(rect->GetGameObject());
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

}  // namespace

void RegisterScriptLayerTemplates() {
    Engine::Templates::Register(kGuideTemplate, MakeGuide);
    Engine::Templates::Register(kTalkWindowTemplate, MakeTalkWindow);
    Engine::Templates::Register(kScenarioWindowTemplate, MakeScenarioWindow);
    Engine::Templates::Register(kSpotlightTemplate, MakeSpotlight);
    Engine::Templates::Register(kArrowTemplate, MakeArrow);
    Engine::Templates::Register(kTouchBlockerTemplate, MakeTouchBlocker);
    Engine::Templates::Register(kTouchAreaTemplate, MakeTouchArea);
}

TutorialScriptEngineContainer* AddScriptLayer(Engine::RectTransform* canvas) {
    // The UI sheet comes first because the scenario and talk windows ask for their panel picture
    // while they are being built.
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
    Engine::RectTransform* layer = Stretched("ScriptLayer", canvas);
    auto* nested = layer->GetGameObject()->AddComponent<Engine::Canvas>();
    // A nested canvas sorts with its parent unless it overrides sorting, so without this the
    // sorting order set next would have no effect.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(kScriptSortingOrder);
    auto* container = layer->GetGameObject()->AddComponent<TutorialScriptEngineContainer>();

    Engine::RectTransform* sheetBg = Stretched("SheetBg", layer);
    container->sheetBg = PlainImage(sheetBg, Engine::Color::White, false);
    sheetBg->GetGameObject()->SetActive(false);
    Engine::RectTransform* plainBg = Stretched("Bg", layer);
    PlainImage(plainBg, kPlainBg, false);
    container->bgObject = plainBg->GetGameObject();
    container->scenarioContainer = InstantiateTemplate<ScenarioContainer>(kScenarioWindowTemplate, layer);
    container->objectRoot = Stretched("Objects", layer);
    container->maskObserver = InstantiateTemplate<MaskObserver>(kSpotlightTemplate, layer);
    // The arrow and the blocker are stored as a transform and an object, so the returned component
    // is checked before it is dereferenced. The other parts are stored as returned, null included.
    if (auto* arrow = InstantiateTemplate<Engine::Image>(kArrowTemplate, layer)) container->arrowObject = arrow->GetRectTransform();
    if (auto* blocker = InstantiateTemplate<Engine::Image>(kTouchBlockerTemplate, layer))
        container->touchableObject = blocker->GetGameObject();
    container->touchArea = InstantiateTemplate<ScriptTouchArea>(kTouchAreaTemplate, layer);
    // Made last so that it lies in front of the touch blocker and the touch zone and gets the taps
    // first.
    container->talkContainer = InstantiateTemplate<StoryTalkContainer>(kTalkWindowTemplate, layer);
    container->Initialize();   // the plain background starts hidden
    return container;
}

}  // namespace Client::Scenes
