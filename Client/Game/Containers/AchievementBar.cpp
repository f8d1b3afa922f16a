/*
 * Shows one pair of numbers both as text and as a gauge fill, so the label and the bar cannot
 * disagree after a call. Each scene reference is tested before use, so a bar without one of its
 * parts still updates the others.
 */
#include "Client/Game/Containers/AchievementBar.h"

namespace Client::Game::Containers {

namespace {

// current / goal as a float division; a goal of 0 is reached by any count above 0.
float Ratio(int current, int goal) {
    if (goal == 0) return current > 0 ? 1.0f : 0.0f;
    // The ratio is not clamped: 3 of 4 gives 0.75, and 15 of 10 reaches the gauge as 1.5.
    return static_cast<float>(current) / static_cast<float>(goal);
}

}  // namespace

void AchievementBar::ShowCount(int currentCount, int goalCount) {
    if (Engine::Text* t = progressText.Get())
        t->SetText(std::to_string(currentCount) + "/" + std::to_string(goalCount));
}

void AchievementBar::Initialize(const std::string& title, int currentCount, int goalCount) {
    if (Engine::Text* t = titleText.Get()) t->SetText(title);
    ShowCount(currentCount, goalCount);
    if (GaugeContainer* g = gauge.Get()) {
        g->SetActive(true);
        g->SetProgress(Ratio(currentCount, goalCount), false);
    }
}

void AchievementBar::SetProgress(int currentCount, int goalCount) {
    ShowCount(currentCount, goalCount);
    if (GaugeContainer* g = gauge.Get()) g->SetProgress(Ratio(currentCount, goalCount), true);
}

}  // namespace Client::Game::Containers
