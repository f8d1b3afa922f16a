#pragma once
// Per-character text animation (captions): the characters of a text appear
// one after another, each fading in, shrinking or growing to its size and
// sliding from an offset into place, then the completion callback runs.
//
// Character i starts characterDelay × i seconds after Play and takes
// characterDuration seconds; the whole run takes characterDelay × (n − 1) +
// characterDuration for n characters (UTF-16 units; an empty text completes
// at the first step). It advances at the frame's animate step with the scaled
// frame time while enabled and active in the hierarchy; onCompleted runs once
// per Play, in the step that reaches the end. The text is the UI text on the
// object when there is one, else the one given with SetText. While enabled it
// hands its characters' looks to that UI text, which the renderer draws.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/internal/animated_component.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"

namespace Engine {

class CharacterTextAnimation : public Detail::AnimatedComponent {
    ENGINE_COMPONENT(CharacterTextAnimation, "Engine.CharacterTextAnimation")

public:
    using Character = CharacterLook;  // how one character is drawn at the moment

    float characterDelay = 0.05f;
    float characterDuration = 0.3f;
    float startAlpha = 0;
    float startScale = 2;
    Vector2 startOffset{0, 0};
    Ease ease = Ease::OutQuad;
    bool playOnEnable = false;
    std::function<void()> onCompleted;

    void SetText(const std::string& utf8);  // used when the object has no UI text
    // Starts over from the first character; the characters are hidden until
    // their turn.
    void Play();
    void Stop();  // every character shown as it is, no completion
    bool IsPlaying() const { return playing_; }
    float Duration() const;
    const std::vector<Character>& Characters() const { return characters_; }
    const std::u16string& Source() const { return text_; }  // the characters, one UTF-16 unit each

protected:
    void OnEnable() override;
    void OnDisable() override;
    void AdvanceAnimation(float dt) override;

private:
    void Show();
    void Publish();  // the looks to the UI text on the object

    std::u16string text_;
    std::vector<Character> characters_;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace Engine
