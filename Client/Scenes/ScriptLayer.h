#pragma once
// Scene data of the script presentation over a scene: the templates of the
// scenario parts, and AddScriptLayer, which gives a scene the container that
// its scripts drive (TutorialScriptEngineContainer).
//
//   kGuideTemplate          the guide: a 160 x 160 image with a flip-book of
//                           the sheet kGuideSheet's "Guide_0".."Guide_2",
//                           0.25 s a frame (created by scripts: CreateObject)
//   kTalkWindowTemplate     "TalkWindow": the talk dialog, a full-screen
//                           transparent button (a tap closes the dialog) with
//                           a panel in the lower half holding the text; its
//                           "Open" and "Close" states end in "AnimationEnd"
//   kScenarioWindowTemplate "ScenarioWindow": the scenario text window, its
//                           background picture and back plate
//   kSpotlightTemplate      the spotlight: a MaskObserver over a 1200 x 1200
//                           raw image of the dimming texture kSpotlightSheet
//   kArrowTemplate          the pointer beside the spotlight, pointing down
//   kTouchBlockerTemplate   a full-screen transparent image that takes taps
//   kTouchAreaTemplate      "TouchArea": the touch zone of TouchArea rows
//
// The talk dialog, the scenario window and the touch zone accept the
// scripts' message "Close" (ScriptMessageTarget).

#include <string_view>

namespace Engine {
class RectTransform;
}
namespace Client::Game::Containers::Scripts {
class TutorialScriptEngineContainer;
}

namespace Client::Scenes {

inline constexpr const char* kGuideTemplate = "Prefabs/Scenario/Guide";
inline constexpr const char* kTalkWindowTemplate = "Prefabs/Scenario/TalkWindow";
inline constexpr const char* kScenarioWindowTemplate = "Prefabs/Scenario/ScenarioWindow";
inline constexpr const char* kSpotlightTemplate = "Prefabs/Scenario/Spotlight";
inline constexpr const char* kArrowTemplate = "Prefabs/Scenario/Arrow";
inline constexpr const char* kTouchBlockerTemplate = "Prefabs/Scenario/TouchBlocker";
inline constexpr const char* kTouchAreaTemplate = "Prefabs/Scenario/TouchArea";

inline constexpr const char* kGuideSheet = "Sprites/Scenarios/Chara/Guide";
inline constexpr const char* kSpotlightSheet = "Sprites/Scenarios/SoftSpotlight";
inline constexpr const char* kArrowSheet = "Sprites/Scenarios/Pointer";

inline constexpr int kScriptSortingOrder = 50;   // above the scene's UI, below the dialogs (100)

// The talk dialog's text box and font size, for the content checks.
inline constexpr float kTalkTextWidth = 520;
inline constexpr float kTalkTextHeight = 150;
inline constexpr int kTalkFontSize = 30;

// Adds, as the last child of canvas (a root canvas's rect transform), the
// object "ScriptLayer": a nested canvas drawn above the scene's UI holding,
// back to front, the sprite background, the plain background, the scenario
// window, the objects' root, the spotlight, the arrow, the touch blocker, the
// touch zone and the talk dialog, all hidden, and the container wired to
// them. Loads the sheets they show. Call it once per scene builder, before
// the standard dialogs, and hand the container to ScriptEngine::Initialize.
Game::Containers::Scripts::TutorialScriptEngineContainer* AddScriptLayer(Engine::RectTransform* canvas);

}  // namespace Client::Scenes
