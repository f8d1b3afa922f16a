/*
 * Runs a timed choice between continuing and giving up. Play resets the count and leaves its start
 * to the end of the fade, OnUpdate advances it, and enableTimeCount is the switch that pauses or
 * ends it. The callbacks hold a Ref to the panel and test it, since the panel may be gone when
 * they run.
 */
#include "Client/Game/Containers/UI/FailedContainer.h"

#include <cmath>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "engine/core/time.h"

namespace Client::Game::Containers::UI {

using Framework::Core::PlayerPrefsEx;

void RetryButton::OnUpdate(float time, float percent) {
    // Rounding up keeps 1 on show while any time is left: 0.3 s shows 1, and only 0 shows 0.
    if (timeText) timeText->SetText(std::to_string(static_cast<int>(std::ceil(time))));
    if (buttonImage) buttonImage->SetFillAmount(percent);
}

void RetryButton::SetActive(bool sw) {
    if (retryButton) retryButton->SetActive(sw);
}

void FailedContainer::SetActive(bool sw) {
    if (canvasGroup) canvasGroup->GetGameObject()->SetActive(sw);
}

void FailedContainer::Play() {
    remainTime = 0;
    enableTimeCount = false;
    if (retryButton) retryButton->OnUpdate(0, 0);
    if (noThanksButton) noThanksButton->SetActive(false);
    SetActive(true);
    Engine::Ref<FailedContainer> self(this);
    auto counting = [self] {
        FailedContainer* panel = self.Get();
        if (!panel) return;
        panel->enableTimeCount = true;
        if (panel->retryButton) panel->retryButton->SetActive(true);
    };
    // Without a canvas group there is no fade to wait for, so counting starts at once.
    if (canvasGroup) canvasGroup->Play(false, 0.5f, true, counting);
    else counting();
}

void FailedContainer::OnUpdate() {
    if (!enableTimeCount) return;
    remainTime += Engine::Time::DeltaTime();
    if (remainTime >= DispNoThankDuration && noThanksButton) noThanksButton->SetActive(true);
    if (remainTime >= DispDuration) {
        // Held at the limit so the button never gets a negative time: 7.95 s plus a 0.1 s frame
        // would leave -0.05.
        remainTime = DispDuration;
        // Switched off before the callback, so the next frame returns early instead of reporting
        // the end again.
        enableTimeCount = false;
        if (onCountFinished) onCountFinished();
    }
    if (retryButton) retryButton->OnUpdate(DispDuration - remainTime, (DispDuration - remainTime) / DispDuration);
}

void FailedContainer::OnClickRetry() {
    enableTimeCount = false;
    // With DialogCount at 0 a saved count of 0 already passes, so the question is skipped.
    if (PlayerPrefsEx::GetInt(RetryCountKey, 0) >= DialogCount) {
        _PlayMovie();
        return;
    }
    Engine::Ref<FailedContainer> self(this);
    Framework::UI::Dialog::DialogManager::Instance()->ShowYesNoDialog(
        "", Framework::Localizations::LocalizeManager::Instance()->GetText("CONTINUE_CHECK_DIALOG_TEXT"),
        [self](int result) {
            FailedContainer* panel = self.Get();
            if (!panel) return;
            // remainTime was left untouched while the question was open, so any answer but 1
            // resumes the count where it stopped.
            if (result == 1) panel->_PlayMovie();
            else panel->enableTimeCount = true;
        });
}

void FailedContainer::_PlayMovie() {
    // Stored before onRetry hands over, so the count stands even if the app closes during what
    // follows.
    PlayerPrefsEx::AddInt(RetryCountKey, 1, true);
    if (retryButton) retryButton->SetActive(false);
    SetActive(false);
    if (onRetry) onRetry();
}

void FailedContainer::OnClickEnd() {
    if (onEnd) onEnd();
}

}  // namespace Client::Game::Containers::UI
