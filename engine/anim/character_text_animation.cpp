/*
 * Reveals a text character by character by computing a look for each UTF-16 unit from one clock.
 * Play fixes the text and sizes the list of looks, Show derives the looks from time_, and Publish
 * passes them to the UI text. AdvanceAnimation moves the clock and ends the run.
 */
#include "engine/anim/character_text_animation.h"

#include "engine/anim/internal/ui_channels.h"
#include "engine/core/utf.h"
#include "engine/math/mathf.h"

namespace Engine {

void CharacterTextAnimation::SetText(const std::string& utf8) { text_ = ToUtf16(utf8); }

float CharacterTextAnimation::Duration() const {
    const auto n = static_cast<float>(characters_.size());
    // Counts the characters taken by Play, so it is 0 before the first Play. With the default
    // settings 5 characters take 0.05 × 4 + 0.3 = 0.5 seconds.
    return n == 0 ? 0.0f : std::max(0.0f, characterDelay) * (n - 1) + std::max(0.0f, characterDuration);
}

void CharacterTextAnimation::Play() {
    if (std::string ui; Detail::ReadUiText(GetGameObject(), ui)) text_ = ToUtf16(ui);
    characters_.assign(text_.size(), Character{});
    time_ = 0;
    playing_ = true;
    Show();
}

void CharacterTextAnimation::Stop() {
    playing_ = false;
    for (Character& c : characters_) c = Character{};
    Publish();
}

void CharacterTextAnimation::OnEnable() {
    AnimatedComponent::OnEnable();
    if (playOnEnable) Play();
    else Publish();
}

// Leaves playing_ and time_ alone, so an unfinished run goes on after the next enable unless
// playOnEnable restarts it.
void CharacterTextAnimation::OnDisable() { Detail::WriteUiTextLooks(GetGameObject(), text_, nullptr); }

void CharacterTextAnimation::Publish() {
    // Nothing animated yet: the text is drawn as it is.
    Detail::WriteUiTextLooks(GetGameObject(), text_, characters_.empty() ? nullptr : &characters_);
}

void CharacterTextAnimation::Show() {
    const double delay = std::max(0.0f, characterDelay);
    const double duration = std::max(0.0f, characterDuration);
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const double local = time_ - delay * static_cast<double>(i);
        // Avoids dividing by a zero duration: p then jumps from 0 to 1 at the character's start
        // time.
        const float p = duration > 0 ? static_cast<float>(local / duration) : (local >= 0 ? 1.0f : 0.0f);
        const float e = local < 0 ? 0.0f : Evaluate(ease, p);
        Character& c = characters_[i];
        c.alpha = Mathf::LerpUnclamped(startAlpha, 1, e);
        c.scale = Mathf::LerpUnclamped(startScale, 1, e);
        c.offset = Vector2::LerpUnclamped(startOffset, Vector2::Zero(), e);
    }
    Publish();
}

void CharacterTextAnimation::AdvanceAnimation(float dt) {
    if (!playing_) return;
    time_ += dt;
    Show();
    if (time_ + 1e-5 < Duration()) return;
    // Cleared before the callback, which can then call Play without its new run being cancelled
    // here.
    playing_ = false;
    if (onCompleted) {
        auto fn = onCompleted;  // a copy: the callback may replace itself
        fn();
    }
}

}  // namespace Engine
