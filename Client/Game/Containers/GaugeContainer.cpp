/*
 * Shows a fill fraction by scaling the bar image and writes the two labels. A missing bar or label
 * turns the matching call into a no-op.
 */
#include "Client/Game/Containers/GaugeContainer.h"

#include "engine/math/mathf.h"
#include "engine/tween/transform_tweens.h"

namespace Client::Game::Containers {

void GaugeContainer::SetProgress(float per, bool animation) {
    // !(per > 0) also takes NaN (a count of 0 of 0) to 0.
    per = per > 0 ? Engine::Mathf::Min(per, 1.0f) : 0.0f;
    // Stopped before either branch, since a tween still running would go on to overwrite a scale
    // set at once.
    tween.Kill();
    Engine::RectTransform* bar = barImage.Get();
    if (!bar) return;
    // Only the width changes: 0.25 gives (0.25, 1, 1).
    const Engine::Vector3 scale{per, 1, 1};
    if (animation) tween = Engine::Tweens::Scale(bar, scale, kTweenSeconds);
    else bar->SetLocalScale(scale);
}

void GaugeContainer::SetActive(bool sw) { SystemBehaviour::SetActive(sw); }

void GaugeContainer::SetStartText(const std::string& str) {
    if (Engine::Text* t = startText.Get()) t->SetText(str);
}

void GaugeContainer::SetGoalText(const std::string& str) {
    if (Engine::Text* t = goalText.Get()) t->SetText(str);
}

}  // namespace Client::Game::Containers
