#pragma once
// The scenario text window: a window with the scenario's text (a
// placeholder while there is none), a background picture that can shake,
// and a coloured back plate. The scene data sets the parts; any may be
// missing, and then the operations on it do nothing.
//
//   SetBg(bg)        the sprite bg of the sheet "Sprites/Scenarios/Bgs/" + bg;
//                    "" hides the picture. A sheet that is not loaded, a
//                    sheet without that sprite or a name that is not one
//                    path segment hides it too, logged.
//   Shake(done)      1 s, strength 30, vibrato 10, randomness 90, no
//                    snapping, fading out; back at the starting position,
//                    then done. A shake still running is finished first.
//                    Without a picture, done at once.
//
// The message "Close" (for scripts, through ScriptMessageTarget) hides the
// window.

#include <functional>
#include <string>
#include <string_view>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class ScenarioContainer : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(ScenarioContainer, "Client.Game.Containers.UI.ScenarioContainer")

public:
    static constexpr std::string_view BgFolder = "Sprites/Scenarios/Bgs/";
    static constexpr float ShakeSeconds = 1;
    static constexpr float ShakeStrength = 30;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90;

    Engine::Ref<Engine::GameObject> root;   // the window
    Engine::Ref<Engine::Text> comment;      // the scenario text
    Engine::Ref<Engine::Text> loadingText;  // shown while there is no text
    Engine::Ref<Engine::Image> bgImage;     // the background picture
    Engine::Ref<Engine::Image> backImage;   // the coloured back plate

    ScenarioContainer();

    // Shows the window with the text; the placeholder exactly when it is "".
    void SetText(const std::string& text);
    void SetTextColor(Engine::Color color);
    void SetBg(const std::string& bg);
    void SetBackColor(Engine::Color color);
    void Shake(std::function<void()> onComplete);
    void Hide();

private:
    Engine::Tween shake_;
};

}  // namespace Client::Game::Containers::UI
