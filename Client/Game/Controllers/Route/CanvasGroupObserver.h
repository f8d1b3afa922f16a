#pragma once
// Fades the canvas group on its object in or out over a duration, stepping
// once a frame with the real frame time (or the scaled one when asked), and
// reports the end once.
//
// Play(isFadeOut, duration, ignoreTimeScale, onFinished) sets the alpha to
// the fade's start (1 out, 0 in) and stores the rest, none included; each
// frame then moves the alpha by dt / duration until it reaches 0 or 1, where
// the fade stops and onFinished (when given) runs. A Play during a fade
// starts over from the new direction's start. A duration of 0 or less ends
// the fade at the first step.

#include <functional>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"

namespace Client::Game::Controllers::Route {

class CanvasGroupObserver : public Engine::Component {
    ENGINE_COMPONENT(CanvasGroupObserver, "Client.Game.Controllers.Route.CanvasGroupObserver")

public:
    enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };

    Engine::CanvasGroup* canvasGroup();
    void Play(bool isFadeOut, float duration, bool ignoreTimeScale, std::function<void()> onFinished);
    FadeState fadeState() const { return _fadeState; }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    FadeState _fadeState = FadeState::None;
    float _duration = 0;
    bool _ignoreTimeScale = true;
    std::function<void()> _onFinished;
};

}  // namespace Client::Game::Controllers::Route
