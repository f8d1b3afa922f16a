/*
 * Drives a fill image and two labels, either directly or through tweens. Each tween's handle is
 * kept so that a later call can kill it before writing the same value.
 */
#include "Client/Game/UI/StageProgressGauge.h"

#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Game::UI {

void StageProgressGauge::SetProgress(float percent) {
    // Returns before the Kill, so while movable is false a reset still running plays on to 0.
    if (!movable) return;
    // A tween left running would overwrite the new fill.
    fillTween.Kill();
    if (Engine::Image* image = gauge.Get()) image->SetFillAmount(percent);
}

void StageProgressGauge::ResetProgress(float duration) {
    fillTween.Kill();
    fillTween = Engine::Tweens::FillAmount(gauge.Get(), 0, duration);
    FadeLabels(0);
}

void StageProgressGauge::SetText(const std::string& start, const std::string& goal) {
    if (Engine::Text* text = startText.Get()) text->SetText(start);
    if (Engine::Text* text = GoalText.Get()) text->SetText(goal);
    FadeLabels(1);
}

void StageProgressGauge::FadeLabels(float alpha) {
    startFade.Kill();
    goalFade.Kill();
    startFade = Engine::Tweens::Fade(startText.Get(), alpha, kFadeSeconds);
    goalFade = Engine::Tweens::Fade(GoalText.Get(), alpha, kFadeSeconds);
}

}  // namespace Client::Game::UI
