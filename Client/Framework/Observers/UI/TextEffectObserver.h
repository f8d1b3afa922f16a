#pragma once
// A caption (telop): a text that plays a per-character animation, waits,
// hides and reports.
//
// Play(onCompleted, afterDelay) shows the caption's object and starts the
// animation. The animation's completion is bound to OnCompleted() (by the
// scene data), which waits afterDelay seconds of game time, hides the object
// and then runs onCompleted (hidden first, so a callback that plays the
// caption again keeps it shown). A new Play voids the wait of an earlier
// one, so that wait neither hides the new caption nor runs its callback. The
// wait is bound to the caption: it ends with it when its scene goes.
//
// Texts: SetText replaces the caption's text. A caption whose text comes
// from a localisation key (a LocalizeObserver on its object) is written
// from the key at each Play, unless SetText gave it a text of its own: that
// switches the LocalizeObserver off for good. Without an animation the
// caption counts as animated at once (logged).

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/anim/character_text_animation.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI {

class TextEffectObserver : public Core::SystemBehaviour {
    ENGINE_COMPONENT(TextEffectObserver, "Client.Framework.Observerss.UI.TextEffectObserver")

public:
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::CharacterTextAnimation> animator;
    float afterDelay = 0;
    std::function<void()> onCompleted = [] {};

    void SetText(const std::string& str);
    void Play(std::function<void()> onCompleted, float afterDelay);
    void OnCompleted();

private:
    int playCount = 0;   // which Play a pending wait belongs to
};

}  // namespace Client::Framework::Observerss::UI
