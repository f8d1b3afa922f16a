/*
 * Steps a per-character text reveal frame by frame and checks each character's alpha, scale and
 * offset, then that the completion callback runs once per Play, even for an empty text.
 */
#include <gtest/gtest.h>

#include "engine/anim/character_text_animation.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

using namespace Engine;

namespace {

TEST(CharacterText, CharactersAppearInTurnThenTheCompletionRunsOnce) {
    Testing::Harness h{0.1f};
    auto* text = GameObject::Create("telop")->AddComponent<CharacterTextAnimation>();
    text->characterDelay = 0.1f;
    text->characterDuration = 0.2f;
    text->startAlpha = 0;
    text->startScale = 3;
    text->startOffset = {0, 40};
    text->ease = Ease::Linear;
    int completed = 0;
    text->onCompleted = [&] { ++completed; };
    text->SetText("ステージ");  // four characters
    text->Play();
    ASSERT_EQ(text->Characters().size(), 4u);
    // The last of four characters starts after three delays: 3 * 0.1 + 0.2 = 0.5 s.
    EXPECT_FLOAT_EQ(text->Duration(), 0.5f);
    EXPECT_EQ(text->Characters()[0].alpha, 0.0f);

    h.Step();
    const auto& c = text->Characters();
    // Character 0 is halfway through its 0.2 s: scale goes from 3 to 1, so 2, and offset from 40
    // to 0, so 20. Character 1 only starts at 0.1 s.
    EXPECT_NEAR(c[0].alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(c[0].scale, 2.0f, 1e-5f);
    EXPECT_NEAR(c[0].offset.y, 20.0f, 1e-4f);
    EXPECT_NEAR(c[1].alpha, 0.0f, 1e-5f);
    EXPECT_EQ(c[3].alpha, 0.0f);
    h.Step(3);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(c[0].alpha, 1.0f);
    h.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(text->IsPlaying());
    for (const auto& ch : c) {
        EXPECT_EQ(ch.alpha, 1.0f);
        EXPECT_EQ(ch.scale, 1.0f);
        EXPECT_EQ(ch.offset, Vector2::Zero());
    }
    h.Step(5);
    EXPECT_EQ(completed, 1);

    text->SetText("");
    text->Play();
    h.Step();
    EXPECT_EQ(completed, 2);  // an empty text completes at once
}

}  // namespace
