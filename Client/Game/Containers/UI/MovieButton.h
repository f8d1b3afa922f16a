#pragma once
// The video-reward button with its cool-down.
//
// Set(restTime) with no time left (0 or less): the ready mark shows, the
// countdown hides, and the button is pressable when a rewarded video is
// ready; then both texts are white and the speech bubble shows, otherwise
// both are grey and the bubble hides. With time left: when the ready mark
// was showing, the mark and the bubble hide and the countdown shows; the
// button is not pressable, the countdown reads the rest as "MM:SS" and both
// texts are grey.
//
// isRewardReady asks the second ad provider (ApplovinMax) unless replaced.

#include <functional>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class MovieButton : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MovieButton, "Client.Game.Containers.UI.MovieButton")

public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> heart;       // the ready mark
    Engine::Ref<Engine::Text> restTimeText;
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::GameObject> fukidashi;   // the speech bubble

    std::function<bool()> isRewardReady;

    void Set(int restTime);

private:
    void SetTextColour(Engine::Color colour);
};

}  // namespace Client::Game::Containers::UI
