#pragma once
// The animated dialog base: opens and closes by playing the states "Open"
// and "Close" through the AnimationObserver of its animated object (set in
// the scene data), and reports the end of each through a callback. Both
// states must fire the clip event "AnimationEnd" at their end: the close is
// complete (the object deactivated, onClosed run) only then.
//
//   Show(onClosed)  stores onClosed when one is given (none keeps the stored
//                   one), activates the object, plays animationSE (repeat
//                   interval 3 frames) and "Open"; onOpened at its end
//   Hide(onClosed)  stores onClosed when given, plays animationSE and
//                   "Close"; at its end the object is deactivated, then the
//                   stored onClosed runs
//   Open(), Close() Show(none) and Hide(none) through their virtual slots
//
// A dialog without an animation observer opens and closes at once (logged).
// Callbacks stay stored until replaced.

#include <string>

#include "Client/Framework/Observers/AnimationObserver.h"
#include "Client/Framework/Observers/UI/Dialog/IDialog.h"

namespace Client::Framework::Observerss::UI::Dialog {

class AnimationDialog : public IDialog {
    ENGINE_COMPONENT(AnimationDialog, "Client.Framework.Observerss.UI.Dialog.AnimationDialog")

public:
    Action onClicked = [] {};   // run by OnClick
    Action onClosed = [] {};    // run when the close animation ends
    Action onOpened = [] {};    // run when the open animation ends
    Engine::Ref<AnimationObserver> animation;
    std::string openAnimation = "Open";
    std::string closeAnimation = "Close";
    std::string openNoAnimation = "OpenNoAnime";   // a state name nothing plays
    std::string animationSE = "click";             // "" plays no sound

    void Show(Action onClosed) override;
    void Show(const std::string& dialogAnimationName, Action onClosed);
    void Hide(Action onClosed) override;
    bool IsActive() override;
    // Runs onClicked; buttons of the scene data call it.
    virtual void OnClick();

    void Open() { Show(Action{}); }
    void Close() { Hide(Action{}); }

protected:
    // Plays state on the animation observer with completed as its end
    // callback; without an observer, logs and runs completed at once.
    void PlayState(const std::string& state, Action completed);
    // Deactivates the object, then runs the stored onClosed.
    void FinishClose();
};

}  // namespace Client::Framework::Observerss::UI::Dialog
