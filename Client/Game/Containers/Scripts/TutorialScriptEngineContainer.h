#pragma once
// The container that shows scripts on a scenario screen over a scene: the
// scenario container's backgrounds, spotlight and touch blocker, plus the
// talk dialog, the scenario text window, a touch zone and the flip-books of
// the objects scripts create.
//
//   Text          window "TalkWindow": the row's text (variables replaced)
//                 in the talk dialog; done once the player's tap has closed
//                 it. "ScenarioWindow": the text in the scenario window,
//                 done at once. Other windows wait for ScriptEngine::Finish().
//   HideText      hides the scenario window and closes the talk dialog.
//   TouchArea     F(3) x, F(4) y, F(5) width, F(6) height, the rectangle of
//                 CreateMaskBg: the zone lies where the mask shows its clear
//                 square (or on the rectangle itself while no mask shows);
//                 done at the first tap inside, then the zone goes away.
//   Animation     Play on the keyed object's ScriptCharaContainer; done at
//                 once, also for "MovedWait" (a looping flip-book never
//                 ends: logged as a warning).
//   AnimationStop Stop on it.
//   End           the scenario container's steps; the zone and the talk
//                 dialog go at once.
//
// Every operation that takes `done` calls it exactly once. A part the scene
// data lacks is logged and the row goes on, so a script never hangs on it.

#include <optional>
#include <string_view>

#include "Client/Game/Containers/Scripts/Parts/StoryTalkContainer.h"
#include "Client/Game/Containers/Scripts/ScenarioSceneScriptEngineContainer.h"
#include "Client/Game/Containers/Scripts/ScriptTouchArea.h"
#include "Client/Game/Containers/UI/ScenarioContainer.h"

namespace Client::Game::Containers::Scripts {

class TutorialScriptEngineContainer : public ScenarioSceneScriptEngineContainer {
    ENGINE_COMPONENT(TutorialScriptEngineContainer, "Client.Game.Containers.Scripts.TutorialScriptEngineContainer")

public:
    static constexpr std::string_view TalkWindowName = "TalkWindow";

    Engine::Ref<Parts::StoryTalkContainer> talkContainer;    // the talk dialog
    Engine::Ref<UI::ScenarioContainer> scenarioContainer;    // the scenario text window
    Engine::Ref<ScriptTouchArea> touchArea;                  // the zone of TouchArea rows

    void Text(const Row& row, Done done) override;
    void HideText() override;
    void TouchArea(const Row& row, Done done) override;
    void Animation(const Row& row, Done done) override;
    void AnimationStop(const Row& row) override;
    void End() override;

    bool NeverCallsDone(const Row& row) override;

    // The world rectangle where the shown mask leaves its clear square;
    // nothing while no mask shows.
    std::optional<Engine::Rect> ShownSpot();
};

}  // namespace Client::Game::Containers::Scripts
