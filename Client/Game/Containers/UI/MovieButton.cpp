/*
 * Switches the reward button between a ready look and a counting look from the time left. It runs
 * no timer of its own, so the caller has to call Set again for the countdown to move or for a
 * newly loaded video to be noticed.
 */
#include "Client/Game/Containers/UI/MovieButton.h"

#include "Client/Framework/Ads/ApplovinMax.h"
#include "Client/Framework/Core/Utility.h"

namespace Client::Game::Containers::UI {

namespace {
void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void MovieButton::SetTextColour(Engine::Color colour) {
    if (restTimeText) restTimeText->SetColor(colour);
    if (messageText) messageText->SetColor(colour);
}

void MovieButton::Set(int restTime) {
    if (restTime <= 0) {
        Show(heart.Get(), true);
        if (restTimeText) restTimeText->GetGameObject()->SetActive(false);
        const bool ready = isRewardReady ? isRewardReady() : Framework::Ads::ApplovinMax::Instance()->IsRewardReady();
        if (button) button->SetInteractable(ready);
        SetTextColour(ready ? Engine::Color::White : Engine::Color::Gray);
        Show(fukidashi.Get(), ready);
        return;
    }
    // The swap runs only while the ready mark is active, so further calls in the same cool-down
    // just rewrite the time. Without a heart object the countdown text isn't activated here.
    if (heart && heart->ActiveSelf()) {
        heart->SetActive(false);
        Show(fukidashi.Get(), false);
        if (restTimeText) restTimeText->GetGameObject()->SetActive(true);
    }
    if (button) button->SetInteractable(false);
    if (restTimeText) restTimeText->SetText(Framework::Core::Utility::UnixToMMSS(restTime));
    SetTextColour(Engine::Color::Gray);
}

}  // namespace Client::Game::Containers::UI
