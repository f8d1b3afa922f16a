/*
 * Runs a caption from Play through its animation to OnCompleted, which waits, hides the object and
 * calls back. playCount ties each pending wait to the Play that was current when it began.
 */
#include "Client/Framework/Observers/UI/TextEffectObserver.h"

#include <utility>

#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Framework/Vender/CoroutineCommon.h"

namespace Client::Framework::Observerss::UI {

using Localizations::LocalizeObserver;

void TextEffectObserver::SetText(const std::string& str) {
    // Play refreshes the text only from an enabled LocalizeObserver, so disabling it keeps this
    // text from being overwritten.
    if (auto* localize = GetComponent<LocalizeObserver>()) localize->SetEnabled(false);
    if (Engine::Text* t = text.Get()) t->SetText(str);
}

void TextEffectObserver::Play(std::function<void()> completed, float delay) {
    ++playCount;
    SetActive(true);
    afterDelay = delay;
    onCompleted = std::move(completed);
    // The key's text now: the animation takes the characters it is started with.
    if (auto* localize = GetComponent<LocalizeObserver>();
        localize && localize->Enabled() && Localizations::LocalizeManager::Instance()->IsReady())
        localize->UpdateText(localize->GetText());
    if (Engine::CharacterTextAnimation* animation = animator.Get()) {
        animation->Play();
        return;
    }
    Engine::Log::Warning("TextEffectObserver: " + GetGameObject()->Name() + " has no text animation");
    // Completing by hand keeps the delay, the hiding and the callback working for callers without
    // an animation.
    OnCompleted();
}

void TextEffectObserver::OnCompleted() {
    const int play = playCount;
    Vender::CoroutineCommon::CallWaitForSeconds(this, afterDelay, [this, play] {
        // If a second Play raises the count from 1 to 2 during the wait, the wait holding 1 stops
        // here.
        if (play != playCount) return;
        SetActive(false);
        if (auto fn = onCompleted) fn();   // a copy: the callback may play again
    });
}

}  // namespace Client::Framework::Observerss::UI
