#pragma once
// The continue-or-give-up panel of an earlier game, with its countdown.
//
//   Play()          counting reset: the retry button shows 0 with an empty
//                   fill, the give-up button hides, the panel shows and
//                   fades in over 0.5 s; then counting starts and the retry
//                   button becomes pressable
//   OnUpdate()      (the holder, once a frame) while counting: the time
//                   grows by the frame time; from DispNoThankDuration (2 s)
//                   the give-up button shows; at DispDuration (8 s) the
//                   time stays there, counting stops and onCountFinished
//                   runs; the retry button shows the whole seconds left
//                   (rounded up) and a fill of the part of 8 s left
//   OnClickRetry()  counting stops; while the saved "RetryCount" is at
//                   least DialogCount (0) the continue happens at once,
//                   otherwise a Yes/No question (CONTINUE_CHECK_DIALOG_TEXT)
//                   continues on Yes and counts on after No
//   continuing      "RetryCount" + 1 (flushed), the retry button stops being
//                   pressable, the panel hides, onRetry runs (the holder
//                   plays the reward video and continues the game)
//   OnClickEnd()    onEnd
//
// RetryButton: OnUpdate(time, percent) writes the time rounded up and the
// fill; SetActive makes the button pressable or not.

#include <functional>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"
#include "Client/Game/Controllers/Route/CanvasGroupObserver.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class RetryButton : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(RetryButton, "Client.Game.Containers.UI.RetryButton")

public:
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> buttonText;
    Engine::Ref<Engine::Image> buttonImage;   // filled
    Engine::Ref<Framework::Observerss::UI::ButtonInteractObserver> retryButton;

    void OnUpdate(float time, float percent);
    void SetActive(bool sw) override;
};

class FailedContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(FailedContainer, "Client.Game.Containers.UI.FailedContainer")

public:
    static constexpr float DispDuration = 8.0f;
    static constexpr float DispNoThankDuration = 2.0f;
    static constexpr int DialogCount = 0;
    static constexpr const char* RetryCountKey = "RetryCount";

    Engine::Ref<Controllers::Route::CanvasGroupObserver> canvasGroup;
    Engine::Ref<RetryButton> retryButton;
    Engine::Ref<Engine::GameObject> noThanksButton;
    std::function<void()> onRetry = [] {};
    std::function<void()> onEnd = [] {};
    std::function<void()> onCountFinished = [] {};

    float remainTime = 0;
    bool enableTimeCount = false;

    void Play();
    void OnUpdate();
    void OnClickRetry();
    void OnClickEnd();
    void SetActive(bool sw) override;

private:
    void _PlayMovie();
};

}  // namespace Client::Game::Containers::UI
