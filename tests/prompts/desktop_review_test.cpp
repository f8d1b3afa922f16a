// The desktop review card as the player sees it: drawn offscreen with the
// real font above the game, answered by taps.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/platform/review.h"
#include "engine/prefs/prefs.h"
#include "tests/platform/overlay_fixture.h"
#include "tests/prompts/locale.h"

namespace PromptsTest {
namespace {

using Engine::ReviewError;

constexpr const char* kStorePage = "https://store.example/details?id=com.tolvane.word";

// Counts the key presses the game sees.
class KeyCounter final : public Engine::Component {
    ENGINE_COMPONENT(KeyCounter, "PromptsTest.KeyCounter")

public:
    // Read by the test from outside: 0 while the card takes the keys, 1 once the game has them
    // again.
    int keys = 0;

protected:
    void Update() override {
        for (auto key : {Engine::KeyCode::Space, Engine::KeyCode::Escape}) keys += Engine::Input::GetKeyDown(key) ? 1 : 0;
    }
};

// Puts the desktop review service over the overlay fixture's game. A test sets its language first,
// then calls Launch, which brings up the card or the answer, and then taps parts of the card by
// name.
class DesktopReviewCard : public PlatformTest::OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        // The tests read the card's texts and count the pixels of its writing, so there is no
        // point in going on without a font.
        ASSERT_TRUE(Engine::Fonts::Available());
        // The time of the last card is kept with the preferences. Emptying them lets the first
        // launch of a test show a card whatever ran before.
        Engine::Prefs::UseMemory();
        Engine::Review::Use(Engine::MakeDesktopReview(kStorePage));
    }

    // Null when no card is up, which the tests use as the sign that it has closed.
    static Engine::GameObject* CardPart(const std::string& name) { return Part("DesktopReview", name); }
    // Requests and launches the flow; the launch's answer lands in `launched`.
    void Launch() {
        // Cleared so that the answer to an earlier launch cannot be taken for this one's.
        launched.reset();
        std::optional<Engine::ReviewInfo> info;
        Engine::Review::Get().Request([&info](ReviewError error, Engine::ReviewInfo i) {
            EXPECT_EQ(error, ReviewError::None);
            info = i;
        });
        // The request is answered within this frame, while the local `info` that its callback
        // writes to still exists.
        h.Step();
        ASSERT_TRUE(info && info->Valid());
        Engine::Review::Get().Launch(*info, [this](ReviewError error) { launched = error; });
        // After this frame either the card is up and `launched` is empty, or no card was due and
        // `launched` holds the answer.
        h.Step();
    }
    void TapPart(const std::string& name) {
        Engine::GameObject* part = CardPart(name);
        ASSERT_NE(part, nullptr) << name;
        h.Tap(Centre(part));
        h.Step();
    }
    static std::string TextOf(const std::string& name) {
        Engine::GameObject* part = CardPart(name);
        // Without the part it returns a text that no card shows, so the comparison fails with a
        // readable message instead of a null access.
        return part ? part->GetComponentInChildren<Engine::Text>()->GetText() : "<none>";
    }

    std::optional<ReviewError> launched;
};

TEST_F(DesktopReviewCard, AsksAboveTheGameAndLaterClosesIt) {
    ScopedLocale japanese("ja_JP.UTF-8");
    Launch();
    ASSERT_NE(CardPart("Panel"), nullptr);
    EXPECT_EQ(TextOf("Question"), "このゲームを楽しんでいますか？");
    EXPECT_EQ(TextOf("Rate"), "評価する");
    EXPECT_EQ(TextOf("Later"), "あとで");
    Save("review_card.png");

    // This point lies outside the panel, where only the cover is over the game.
    EXPECT_LT(At(10, 10).r, 80);   // the cover darkens the game
    const Engine::Rect panel = ScreenRect(CardPart("Panel"));
    EXPECT_EQ(panel.width, 576);   // 288 units at 2 pixels each
    // A patch just inside the panel's corner, clear of texts and buttons, so it measures the
    // panel's own light.
    EXPECT_GT(LightIn({panel.x + 4, panel.y + 4, 20, 20}), 300);
    EXPECT_GT(InkIn(ScreenRect(CardPart("Question")), 120), 300);   // the question is written
    // Taken 6 pixels from the button's left edge at half height, to hit its face and not the label
    // in the middle. The colours are compared by margins between channels, so a slightly different
    // shade still passes.
    const Engine::Color32 rate = At(ScreenRect(CardPart("Rate")).x + 6, ScreenRect(CardPart("Rate")).center().y);
    EXPECT_GT(rate.g, rate.r + 40);   // green
    const Engine::Color32 later = At(ScreenRect(CardPart("Later")).x + 6, ScreenRect(CardPart("Later")).center().y);
    EXPECT_LT(std::abs(later.r - later.b), 40);   // grey
    const Engine::Color32 star = At(ScreenRect(CardPart("Stars")).center().x, ScreenRect(CardPart("Stars")).center().y);
    EXPECT_GT(star.r, star.b + 80);   // gold

    h.Tap({20, 20});   // on the cover: the game hears nothing
    h.Step();
    EXPECT_EQ(gameTaps, 0);
    EXPECT_FALSE(launched) << "the launch lasts while the card is up";

    TapPart("Later");
    EXPECT_EQ(CardPart("Panel"), nullptr);
    // The card is gone one frame before the answer is checked; the launch completes after the
    // closing.
    h.Step();
    EXPECT_EQ(launched, ReviewError::None);
    EXPECT_TRUE(h.OpenedUrls().empty());
}

TEST_F(DesktopReviewCard, RateOpensTheStorePageAndOtherSystemsReadEnglish) {
    ScopedLocale english("en_US.UTF-8");
    Launch();
    EXPECT_EQ(TextOf("Question"), "Are you enjoying this game?");
    EXPECT_EQ(TextOf("Rate"), "Rate it");
    EXPECT_EQ(TextOf("Later"), "Later");
    Save("review_card_en.png");
    // The English question is the longer text to fit; it must not run out over the panel's sides.
    EXPECT_LE(ScreenRect(CardPart("Question")).width, ScreenRect(CardPart("Panel")).width);
    TapPart("Rate");
    // Comparing the whole list also catches a page opened twice.
    EXPECT_EQ(h.OpenedUrls(), std::vector<std::string>{kStorePage});
    EXPECT_EQ(CardPart("Panel"), nullptr);
    h.Step();
    EXPECT_EQ(launched, ReviewError::None);
}

TEST_F(DesktopReviewCard, EscapeAnswersLaterAndNoKeyReachesTheGameMeanwhile) {
    auto* game = Engine::GameObject::Create("Game")->AddComponent<KeyCounter>();
    Launch();
    ASSERT_NE(CardPart("Panel"), nullptr);
    // Space means nothing to the card, yet it must be kept from the game as well.
    h.PressKey(static_cast<int>(Engine::KeyCode::Space));
    h.PressKey(static_cast<int>(Engine::KeyCode::Escape));
    EXPECT_EQ(game->keys, 0);
    EXPECT_EQ(CardPart("Panel"), nullptr);
    h.Step();
    EXPECT_EQ(launched, ReviewError::None);
    EXPECT_TRUE(h.OpenedUrls().empty());
    h.PressKey(static_cast<int>(Engine::KeyCode::Escape));   // no card: the game has it
    // Also proves that the counter works, without which the 0 above would say little.
    EXPECT_EQ(game->keys, 1);
}

TEST_F(DesktopReviewCard, NoCardWithinADayOfTheLastAndOneAgainAfter) {
    Launch();
    TapPart("Later");
    h.Step();

    const double shown = h.UnixTime();
    // A minute and 86,399 seconds, the last whole second of the wait; 86,400 below is the first
    // time that shows a card again.
    for (double later : {60.0, 24 * 3600.0 - 1}) {
        h.SetUnixTime(shown + later);
        Launch();   // answered on the next frame, without a card
        EXPECT_EQ(CardPart("Panel"), nullptr) << later;
        EXPECT_EQ(launched, ReviewError::None) << later;
    }
    EXPECT_TRUE(log.Contains("Review: a card was shown less than 24 hours ago; none now"));

    h.SetUnixTime(shown + 24 * 3600.0);
    Launch();
    EXPECT_NE(CardPart("Panel"), nullptr);
    EXPECT_FALSE(launched);
    // A last time ahead of the clock (the clock was set back) holds nothing back.
    TapPart("Later");
    // The second card was shown at shown + 86,400, so the clock now reads a full day before it.
    // The difference of -86,400 is below 24 hours, but must not count as a recent card.
    h.SetUnixTime(shown);
    Launch();
    EXPECT_NE(CardPart("Panel"), nullptr);
}

TEST_F(DesktopReviewCard, OnlyAnHttpsStorePageIsOpened) {
    for (const char* page : {"http://store.example/details?id=x", "?id=com.tolvane.word", "mailto:store@example.com", ""}) {
        SCOPED_TRACE(page);
        // The clock does not move on by a day between the pages, so each needs empty preferences
        // to get its card.
        Engine::Prefs::UseMemory();
        Engine::Review::Use(Engine::MakeDesktopReview(page));
        Launch();
        TapPart("Rate");
        h.Step();
        // The player has answered, so the launch completes without an error even though no page
        // opens.
        EXPECT_EQ(launched, ReviewError::None);
        EXPECT_TRUE(h.OpenedUrls().empty());
        EXPECT_TRUE(log.Contains("Review: the store page is not an https address; nothing is opened"));
    }
}

TEST_F(DesktopReviewCard, ALaunchWithoutAnInfoOrWhileTheCardIsUpIsRefused) {
    // An info that no request gave out is refused with an error and brings up no card.
    Engine::Review::Get().Launch({}, [this](ReviewError error) { launched = error; });
    h.Step();
    EXPECT_EQ(launched, ReviewError::InvalidInfo);
    Launch();
    ASSERT_NE(CardPart("Panel"), nullptr);
    // Kept apart from `launched`, so the refusal of the second launch cannot be mistaken for the
    // end of the first.
    std::optional<ReviewError> second;
    Engine::Review::Get().Launch({99}, [&second](ReviewError error) { second = error; });
    h.Step();
    EXPECT_EQ(second, ReviewError::Busy);
    TapPart("Later");
    h.Step();
    EXPECT_EQ(launched, ReviewError::None);   // the first launch still completes
}

}  // namespace
}  // namespace PromptsTest
