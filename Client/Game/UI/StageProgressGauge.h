#pragma once
// A stage progress bar: a filled image and two labels, the stage at its
// start and the one at its goal.
//
// SetProgress moves the fill only while `movable`. ResetProgress tweens the
// fill back to 0 and fades both labels out over 0.5 s; SetText sets both
// labels and fades them in over 0.5 s. A new fill (SetProgress while
// movable, or ResetProgress) ends the fill tween still running, and a new
// fade ends the fades still running, so the latest call is what shows.

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/tween/tween.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Client::Game::UI {

class StageProgressGauge : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(StageProgressGauge, "Client.Game.UI.StageProgressGauge")

public:
    static constexpr float kFadeSeconds = 0.5f;

    Engine::Ref<Engine::Image> gauge;    // filled image
    Engine::Ref<Engine::Text> startText;
    Engine::Ref<Engine::Text> GoalText;
    bool movable = false;

    // The fill (0 to 1), only while movable.
    void SetProgress(float percent);
    void SetGaugeMovable(bool move) { movable = move; }
    void ResetProgress(float duration);
    void SetText(const std::string& start, const std::string& goal);

private:
    void FadeLabels(float alpha);

    Engine::Tween fillTween;
    Engine::Tween startFade;
    Engine::Tween goalFade;
};

}  // namespace Client::Game::UI
