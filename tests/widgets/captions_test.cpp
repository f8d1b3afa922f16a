// The stage captions of the scene data and the caption player under them:
// texts from the packaged table, timings on game time, waits bound to the
// caption.
#include "Client/Framework/Observers/UI/TextEffectObserver.h"
#include "Client/Game/Containers/StartTelop.h"
#include "Client/Game/Containers/TelopContainer.h"
#include "Client/Framework/Localizations/LocalizationMaster.h"
#include "Client/Scenes/ResultWidgets.h"
#include "engine/anim/character_text_animation.h"
#include "engine/core/utf.h"
#include "tests/widgets/widgets_fixture.h"

namespace WidgetsTest {
namespace {

using Client::Framework::Observerss::UI::TextEffectObserver;
using Client::Game::Containers::TelopContainer;
using Telop = TelopContainer::Telop;

class Captions : public TextsFixture {
protected:
    void SetUp() override {
        // Comes first, because the container is built under the canvas that the base fixture sets
        // up.
        TextsFixture::SetUp();
        telops = Client::Scenes::InstantiateTemplate<TelopContainer>(Client::Scenes::kTelopTemplate, canvas);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // telops without a check of their own.
        ASSERT_NE(telops, nullptr);
        ASSERT_EQ(telops->telopList.size(), 5u);
    }
    // The enum value is the index into telopList, so the order of the template's captions has to
    // match the enum.
    TextEffectObserver* Caption(Telop t) const { return telops->telopList[static_cast<std::size_t>(t)].Get(); }
    static std::string Shown(TextEffectObserver* c) { return c->text->GetText(); }
    static bool Showing(TextEffectObserver* c) { return c->GetGameObject()->ActiveSelf(); }
    static float Now() { return Engine::Time::TimeSinceStart(); }
    // Steps until `seconds` of game time have passed since `from`.
    void StepTo(float from, float seconds) {
        while (Now() - from < seconds) h.Step();
    }

    // Owned by its game object under the canvas, not by the fixture. Once that object is destroyed
    // the pointer must not be used.
    TelopContainer* telops = nullptr;
};

TEST_F(Captions, EachCaptionPlaysTheTextOfItsKey) {
    const std::pair<Telop, const char*> keys[] = {{Telop::Start, "TELOP_START"},   {Telop::Failed, "TELOP_FAILED"},
                                                  {Telop::Clear, "TELOP_CLEAR"},   {Telop::Perfect, "TELOP_PERFECT"},
                                                  {Telop::Retry, "TELOP_RETRY"}};
    // The expected texts come from the table itself, so a change of wording doesn't break the
    // test.
    auto* table = Client::Framework::Dao::MasterManager::Get<Client::Game::Model::Master::LocalizationMaster>();
    ASSERT_NE(table, nullptr);
    for (const auto& [telop, key] : keys) {
        const auto* record = table->Get(key);
        ASSERT_NE(record, nullptr) << key;
        for (const std::string* column : {&record->jp, &record->en, &record->kr, &record->cn, &record->tw})
            EXPECT_FALSE(column->empty()) << key;
        // Makes the check below meaningful: were the two columns equal, showing the wrong language
        // would go unnoticed.
        EXPECT_NE(record->jp, record->en) << key;

        TextEffectObserver* caption = Caption(telop);
        EXPECT_FALSE(Showing(caption)) << key;
        telops->Play(telop, nullptr);
        EXPECT_TRUE(Showing(caption)) << key;
        // Play fills in the text at once, with no frame in between. The animation's length below
        // is compared in UTF-16 units because size() of the table's text counts bytes, three for
        // one kana.
        EXPECT_EQ(Shown(caption), record->jp);
        // The animation started with those characters.
        EXPECT_EQ(caption->animator->Source().size(), Engine::ToUtf16(record->jp).size()) << key;
    }
}

TEST_F(Captions, AnEmptyTextKeepsTheCaptionsOwnAndItHidesAfterTheAnimationAndTheDelay) {
    TextEffectObserver* clear = Caption(Telop::Clear);
    int completions = 0;
    bool hiddenWhenDone = false;
    const float start = Now();
    telops->Play(
        Telop::Clear,
        [&] {
            ++completions;
            // Noted inside the callback, since the order matters: the caption is hidden first and
            // the callback runs after.
            hiddenWhenDone = !Showing(clear);
        },
        "", 0.5f);
    EXPECT_EQ(Shown(clear), Text("TELOP_CLEAR"));
    const float animation = clear->animator->Duration();
    // Characters start one delay apart and the last one needs its full time, so four characters
    // take three delays plus one character's seconds.
    EXPECT_NEAR(animation, 3 * Client::Scenes::kCaptionCharacterDelay + Client::Scenes::kCaptionCharacterSeconds,
                1e-5f);

    // StepTo may overshoot by up to one frame, about 0.017 s. Stopping 0.02 s early therefore
    // stays before the end, and the 0.04 s below leave room for the frame that reaches it.
    StepTo(start, animation + 0.5f - 0.02f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Showing(clear));
    StepTo(start, animation + 0.5f + 0.04f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(hiddenWhenDone);
    h.Step(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(Captions, ANewPlayVoidsTheWaitOfTheLastOne) {
    TextEffectObserver* start = Caption(Telop::Start);
    int first = 0, second = 0;
    const float t0 = Now();
    telops->Play(Telop::Start, [&] { ++first; }, "", 1.0f);
    StepTo(t0, 0.7f);   // animated, waiting until about 1.5 s
    telops->Play(Telop::Start, [&] { ++second; }, "", 1.0f);
    const float t1 = Now();
    // 1.8 s is past the end of the first play, about 1.5 s, and before that of the second, which
    // began near 0.7 s and ends near 2.2 s. A wait that was still alive would have hidden the
    // caption by now.
    StepTo(t0, 1.8f);
    EXPECT_TRUE(Showing(start));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    StepTo(t1, start->animator->Duration() + 1.0f + 0.05f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Showing(start));
}

TEST_F(Captions, ACallbackThatPlaysAgainKeepsTheCaptionUp) {
    TextEffectObserver* retry = Caption(Telop::Retry);
    int rounds = 0;
    // Captured by reference so that the function can pass itself on. It has to live until the last
    // round is over.
    std::function<void()> again = [&] {
        if (++rounds < 2) telops->Play(Telop::Retry, again, "", 0);
    };
    telops->Play(Telop::Retry, again, "", 0);
    ASSERT_TRUE(StepUntil([&] { return rounds == 1; }));
    // The caption is hidden before its callback runs, so the Play inside the callback shows it
    // again and it stays up. Hiding after the callback would take the new round down with it.
    EXPECT_TRUE(Showing(retry));
    ASSERT_TRUE(StepUntil([&] { return rounds == 2; }));
    EXPECT_FALSE(Showing(retry));
}

TEST_F(Captions, AGivenTextStaysThroughTheKeyAndLaterPlays) {
    TextEffectObserver* failed = Caption(Telop::Failed);
    telops->Play(Telop::Failed, nullptr, "ざんねん！", 0);
    h.Step(3);   // past the key widget's first frame
    EXPECT_EQ(Shown(failed), "ざんねん！");
    ASSERT_TRUE(StepUntil([&] { return !Showing(failed); }));
    // An empty text means "keep what is there": the text given earlier stays, and the one of the
    // key does not come back.
    telops->Play(Telop::Failed, nullptr, "", 0);
    h.Step(3);
    EXPECT_EQ(Shown(failed), "ざんねん！");
}

TEST_F(Captions, TheWaitEndsWithTheCaptionAndAMissingCaptionAnswersAtOnce) {
    int completions = 0;
    const float t0 = Now();
    telops->Play(Telop::Perfect, [&] { ++completions; }, "", 1.0f);
    StepTo(t0, 0.8f);   // waiting on the delayed-call host, which outlives scenes
    Engine::Destroy(telops->GetGameObject());
    // Well past the moment the wait would have ended. The callback is dropped with its caption,
    // not run late.
    StepTo(t0, 2.5f);
    EXPECT_EQ(completions, 0);

    auto* fresh = Client::Scenes::InstantiateTemplate<TelopContainer>(Client::Scenes::kTelopTemplate, canvas);
    // Leaves indexes 0 and 1, so Clear, index 2, has no caption. The callback then runs inside
    // Play itself, so a caller waiting for it is not left hanging.
    fresh->telopList.resize(2);
    fresh->Play(Telop::Clear, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("TelopContainer: no caption 2"));
}

TEST_F(Captions, StartTelopPlaysBothLinesAndAnswersForTheTitle) {
    auto* clear = Caption(Telop::Clear);
    auto* perfect = Caption(Telop::Perfect);
    auto* startTelop = canvas->GetGameObject()->AddComponent<Client::StartTelop>();
    startTelop->telop = clear;
    startTelop->mission = perfect;
    int completions = 0;
    startTelop->Play("ステージ 12", "5つの単語をうめよう", [&] { ++completions; });
    EXPECT_EQ(Shown(clear), "ステージ 12");
    EXPECT_EQ(Shown(perfect), "5つの単語をうめよう");
    EXPECT_TRUE(Showing(clear));
    EXPECT_TRUE(Showing(perfect));
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    // The title has 7 characters and the mission 10: the title ends first.
    EXPECT_FALSE(Showing(clear));
    EXPECT_TRUE(Showing(perfect));
    ASSERT_TRUE(StepUntil([&] { return !Showing(perfect); }));
    // The mission's end adds no second call; the callback belongs to the title alone.
    EXPECT_EQ(completions, 1);

    // A null callback is accepted here. The empty second line keeps its caption hidden, unlike an
    // empty text given to TelopContainer, which shows the caption with the text it has.
    startTelop->Play("ステージ 13", "", nullptr);
    EXPECT_TRUE(Showing(clear));
    EXPECT_FALSE(Showing(perfect));   // no second line
}

}  // namespace
}  // namespace WidgetsTest
