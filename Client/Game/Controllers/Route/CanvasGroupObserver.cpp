#include "Client/Game/Controllers/Route/CanvasGroupObserver.h"

#include <cmath>

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Game::Controllers::Route {

namespace {
constexpr float kArrived = 1e-4f;
}

Engine::CanvasGroup* CanvasGroupObserver::canvasGroup() { return Framework::Core::CachedComponent(_canvasGroup, *this); }

void CanvasGroupObserver::Play(bool isFadeOut, float duration, bool ignoreTimeScale, std::function<void()> onFinished) {
    if (Engine::CanvasGroup* group = canvasGroup()) group->SetAlpha(isFadeOut ? 1.0f : 0.0f);
    _duration = duration;
    _ignoreTimeScale = ignoreTimeScale;
    _onFinished = std::move(onFinished);
    _fadeState = isFadeOut ? FadeState::FadeOut : FadeState::FadeIn;
}

void CanvasGroupObserver::Update() {
    if (_fadeState == FadeState::None) return;
    Engine::CanvasGroup* group = canvasGroup();
    if (!group) return;
    const bool in = _fadeState == FadeState::FadeIn;
    const float end = in ? 1.0f : 0.0f;
    float alpha = end;   // no length: the end at once
    if (_duration > 0) {
        const float dt = _ignoreTimeScale ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
        alpha = group->Alpha() + dt / _duration * (in ? 1.0f : -1.0f);
    }
    // The fade ends at its own end only (a fade-in still at 0 after a frame
    // of no time has not ended). Within 1/10000 counts as there: a frame's
    // steps do not add up exactly in floats.
    if (std::fabs(alpha - end) < kArrived || (in ? alpha > end : alpha < end)) alpha = end;
    group->SetAlpha(alpha);
    if (alpha != end) return;
    // The fade ends before the callback, so a callback that starts the next
    // fade keeps it.
    _fadeState = FadeState::None;
    if (auto finished = _onFinished) finished();
}

}  // namespace Client::Game::Controllers::Route
