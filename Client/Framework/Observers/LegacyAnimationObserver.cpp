/*
 * Cross-fades legacy clips by name and reports their end by clip event or by polling. The
 * constructor routes named messages to the handlers. PlayTransition records the key that Update
 * checks each frame. Both ways of ending share onCompleted: the event handler runs it and leaves
 * it stored, while Update clears it first.
 */
#include "Client/Framework/Observers/LegacyAnimationObserver.h"

#include "Client/Framework/Core/CachedComponent.h"

namespace Client::Framework::Observerss {

LegacyAnimationObserver::LegacyAnimationObserver() {
    RegisterMessage("KeyFrame", [this](const std::string& key) { KeyFrame(key); });
    RegisterMessage("AnimationEnd", [this](const std::string&) { AnimationEnd(); });
    RegisterMessage("ActiveFalse", [this](const std::string&) { ActiveFalse(); });
    RegisterMessage("ActiveTrue", [this](const std::string&) { ActiveTrue(); });
}

Engine::Animation* LegacyAnimationObserver::animationComponent() { return Core::CachedComponent(_animation, *this); }

void LegacyAnimationObserver::PlayTransition(const std::string& key, bool force) {
    if (!force && key == currentAnimationKey) return;
    // Dropped before the new clip starts, so the old callback cannot run for a clip it was not
    // given for. The longer forms must store theirs after this call, or it would be wiped here.
    onCompleted = nullptr;
    currentAnimationKey = key;
    if (Engine::Animation* animation = animationComponent()) animation->CrossFade(key);
    else Engine::Log::Warning("LegacyAnimationObserver: no animation for [" + key + "]");
}

void LegacyAnimationObserver::PlayTransition(const std::string& key, std::function<void()> completed, bool force) {
    PlayTransition(key, force);
    onCompleted = std::move(completed);
}

void LegacyAnimationObserver::PlayTransition(const std::string& key,
                                             std::function<void(const std::string&)> keyFrameFunction,
                                             std::function<void()> completed, bool force) {
    // The other forms leave keyFrameNotify alone, so the function stored next also receives the
    // key frames of later clips until it is replaced.
    PlayTransition(key, force);
    keyFrameNotify = std::move(keyFrameFunction);
    onCompleted = std::move(completed);
}

// Copies: a callback may replace itself while it runs.
void LegacyAnimationObserver::KeyFrame(const std::string& key) {
    if (auto notify = keyFrameNotify) notify(key);
}

void LegacyAnimationObserver::AnimationEnd() {
    Engine::Log::Info("AnimationEnd");
    if (auto completed = onCompleted) completed();
}

void LegacyAnimationObserver::ActiveFalse() { SetActive(false); }

void LegacyAnimationObserver::ActiveTrue() { SetActive(true); }

void LegacyAnimationObserver::Update() {
    // An empty key means no clip is watched. Update empties it at the end, which also lets the
    // same key play again without force.
    if (!onCompleted || currentAnimationKey.empty()) return;
    Engine::Animation* animation = animationComponent();
    if (!animation || animation->IsPlaying(currentAnimationKey)) return;
    // Cleared before the call, so a callback that plays the next clip keeps
    // what it sets.
    auto completed = std::move(onCompleted);
    onCompleted = nullptr;
    currentAnimationKey.clear();
    Engine::Log::Info("AnimationEnd");
    completed();
}

}  // namespace Client::Framework::Observerss
