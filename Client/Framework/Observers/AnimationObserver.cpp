/*
 * Turns requests by name into animator triggers and states, and routes clip events back to stored
 * callbacks. The constructor binds the event names to the methods that handle them. The overloads
 * that take callbacks store them first and then hand over to the plain form. That form records the
 * key in currentAnimationKey, which the next unforced PlayTransition compares against.
 */
#include "Client/Framework/Observers/AnimationObserver.h"

#include "Client/Framework/Core/CachedComponent.h"
#include "Client/Framework/Sounds/SoundManager.h"

namespace Client::Framework::Observerss {

AnimationObserver::AnimationObserver() {
    RegisterMessage("PlaySE", [this](const std::string& key) { PlaySE(key); });
    RegisterMessage("KeyFrame", [this](const std::string& key) { KeyFrame(key); });
    RegisterMessage("AnimationEnd", [this](const std::string&) { AnimationEnd(); });
    RegisterMessage("ActiveFalse", [this](const std::string&) { ActiveFalse(); });
    RegisterMessage("ActiveTrue", [this](const std::string&) { ActiveTrue(); });
}

Engine::Animator* AnimationObserver::animator() { return Core::CachedComponent(_animator, *this); }

void AnimationObserver::PlayTransition(const std::string& key, bool force) {
    // The callback overloads have already stored their functions by the time this test runs: with
    // "Open" current, an unforced PlayTransition("Open", f, false) swaps in f but fires no
    // trigger.
    if (!force && key == currentAnimationKey) return;
    Engine::Animator* a = animator();
    if (a && !currentAnimationKey.empty()) a->ResetTrigger(currentAnimationKey);
    currentAnimationKey = key;
    if (a) a->SetTrigger(key);
    else Engine::Log::Warning("AnimationObserver: no animator for [" + key + "]");
}

void AnimationObserver::PlayTransition(const std::string& key, std::function<void()> completed, bool force) {
    // Stored before the trigger fires, so an event raised by the new animation finds the new
    // callback. keyFrameNotify is left alone and keeps whatever an earlier call stored.
    onCompleted = std::move(completed);
    PlayTransition(key, force);
}

void AnimationObserver::PlayTransition(const std::string& key, std::function<void(const std::string&)> keyFrameFunction,
                                       std::function<void()> completed, bool force) {
    keyFrameNotify = std::move(keyFrameFunction);
    onCompleted = std::move(completed);
    PlayTransition(key, force);
}

// Shares currentAnimationKey with PlayTransition: after Play("Idle"), an unforced
// PlayTransition("Idle") returns early. Unlike there, no pending trigger is reset here.
void AnimationObserver::Play(const std::string& key) {
    currentAnimationKey = key;
    if (Engine::Animator* a = animator()) a->Play(key, 0, 0);
    else Engine::Log::Warning("AnimationObserver: no animator for [" + key + "]");
}

void AnimationObserver::Play(const std::string& key, std::function<void()> completed) {
    onCompleted = std::move(completed);
    Play(key);
}

void AnimationObserver::Play(const std::string& key, std::function<void(const std::string&)> keyFrameFunction,
                             std::function<void()> completed) {
    keyFrameNotify = std::move(keyFrameFunction);
    onCompleted = std::move(completed);
    Play(key);
}

// A missing animator takes the same -1 path as an unknown layer, so one warning covers both;
// operation only names the caller in that message.
int AnimationObserver::LayerIndex(const std::string& layerName, const char* operation) {
    Engine::Animator* a = animator();
    const int layer = a ? a->GetLayerIndex(layerName) : -1;
    if (layer < 0) Engine::Log::Warning(std::string("AnimationObserver.") + operation + ": no layer [" + layerName + "]");
    return layer;
}

void AnimationObserver::PlayLayerAnimation(const std::string& key, const std::string& layerName) {
    // An index of 0 or more means LayerIndex found an animator, which is why the second animator()
    // call is used without a null test.
    if (const int layer = LayerIndex(layerName, "PlayLayerAnimation"); layer >= 0) animator()->Play(key, layer, 0);
}

void AnimationObserver::SetLayerWeight(float weight, const std::string& layerName) {
    if (const int layer = LayerIndex(layerName, "SetLayerWeight"); layer >= 0) animator()->SetLayerWeight(layer, weight);
}

void AnimationObserver::PlaySE(const std::string& key) { Sounds::SoundManager::Instance()->PlaySE(key, 0); }

// The callbacks run from copies: one may replace itself while it runs (a
// dialog's completion opens the next dialog on the same observer).
void AnimationObserver::KeyFrame(const std::string& key) {
    if (auto notify = keyFrameNotify) notify(key);
}

void AnimationObserver::AnimationEnd() {
    if (auto completed = onCompleted) completed();
}

void AnimationObserver::ActiveFalse() { SetActive(false); }

void AnimationObserver::ActiveTrue() { SetActive(true); }

}  // namespace Client::Framework::Observerss
