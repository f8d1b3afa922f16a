// The earlier games' widgets from their scene data: the continue panel's
// timeline and its retry, the counter bar's lengths and labels, the video
// button's two sides, the clip picker with and without clips.

#include <filesystem>
#include <fstream>

#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"
#include "Client/Game/Containers/UI/CounterGaugeContainer.h"
#include "Client/Game/Containers/UI/FailedContainer.h"
#include "Client/Game/Containers/UI/MovieButton.h"
#include "Client/Game/UI/RecordFrame.h"
#include "engine/core/log.h"
#include "engine/testing/fake_play_recording.h"
#include "tests/oldwidgets/widgets_fixture.h"

namespace OldWidgetsTest {
namespace {

using Client::Game::Containers::UI::CounterGaugeContainer;
using Client::Game::Containers::UI::FailedContainer;
using Client::Game::Containers::UI::MovieButton;
using Client::Game::UI::RecordFrame;
using Widgets = WidgetsFixture;

// Looks the expected wording up by key, so a test using it checks which text is shown and not how
// it is phrased.
std::string Text(const char* key) { return Client::Framework::Localizations::LocalizeManager::Instance()->GetText(key); }

// ---- The continue panel --------------------------------------------------------

class ContinuePanel : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        // Set after the base SetUp, so the loading frames there ran at the harness's own frame
        // time.
        h.SetFrameTime(0.125f);   // exact in binary: 16 frames are 2 s
        panel = Make<FailedContainer>(Client::Scenes::kFailedContainerTemplate);
        ASSERT_TRUE(panel);
        panel->onRetry = [this] { ++retries; };
        panel->onCountFinished = [this] { ++finished; };
        panel->onEnd = [this] { ++ends; };
    }
    // One frame of the holder: the world steps, then the panel counts.
    void Frame() {
        // The panel counts only in OnUpdate. Steps made by StepUntil therefore advance the fade
        // without using up counted time, which keeps the frame sums in the tests exact.
        h.Step();
        panel->OnUpdate();
    }
    std::string Seconds() const { return panel->retryButton->timeText->GetText(); }
    float Fill() const { return panel->retryButton->buttonImage->FillAmount(); }
    bool GiveUpShown() const { return panel->noThanksButton->ActiveSelf(); }

    FailedContainer* panel = nullptr;
    int retries = 0, finished = 0, ends = 0;
};

TEST_F(ContinuePanel, GiveUpAfterTwoSecondsAndTheCountEndsOnceAtEight) {
    panel->Play();
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Seconds(), "0");
    EXPECT_FLOAT_EQ(Fill(), 0);
    // The fade-in comes first; counting starts at its end.
    for (int i = 0; i < 3; ++i) Frame();
    // Three frames are 0.375 s, still inside the fade-in, and the OnUpdate calls made meanwhile
    // must not start the count.
    EXPECT_FALSE(panel->enableTimeCount);
    ASSERT_TRUE(StepUntil([&] { return panel->enableTimeCount; }, 10));
    EXPECT_TRUE(panel->retryButton->retryButton->IsActive());

    Frame();   // 0.125 s counted
    EXPECT_EQ(Seconds(), "8");
    EXPECT_FLOAT_EQ(Fill(), 7.875f / 8);
    // Starts at 1 because one frame is already counted: 14 more make 15, or 1.875 s, one frame
    // short of the give-up button.
    for (int i = 1; i < 15; ++i) Frame();   // 1.875 s
    EXPECT_FALSE(GiveUpShown());
    Frame();   // 2 s
    EXPECT_TRUE(GiveUpShown());
    EXPECT_EQ(Seconds(), "6");
    // 16 frames are counted, and 47 more make 63, one frame before the end.
    for (int i = 16; i < 63; ++i) Frame();   // 7.875 s
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Seconds(), "1");
    Frame();   // 8 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(panel->enableTimeCount);
    // The time left is already back at 8 for the next run, while the label and the fill stay at 0.
    // The field and the display differ on purpose here.
    EXPECT_FLOAT_EQ(panel->remainTime, 8);
    EXPECT_EQ(Seconds(), "0");
    EXPECT_FLOAT_EQ(Fill(), 0);
    // Ten more frames must neither finish a second time nor start on the restored 8 seconds.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(panel->remainTime, 8);
    // Giving up still works after the count has run out, and it is what reports the end; the count
    // alone does not call onEnd.
    h.Tap(Centre(panel->noThanksButton->GetTransform()));
    EXPECT_EQ(ends, 1);
}

TEST_F(ContinuePanel, RetryContinuesAtOnceAndCountsTheRetries) {
    panel->Play();
    ASSERT_TRUE(StepUntil([&] { return panel->enableTimeCount; }));
    for (int i = 0; i < 5; ++i) Frame();
    // Discards the commits made so far, so the check below sees only those caused by the tap.
    record->CommitsSinceLastCall();
    // The fresh store has no RetryCount, so it reads 0, which is not below the limit, and no
    // question appears. The effects are checked without another step: the tap itself saves the new
    // count in one commit, calls onRetry and hides the panel.
    h.Tap(Centre(panel->retryButton->GetTransform()));
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(PlayerPrefsEx::GetInt("RetryCount", 0), 1);
    EXPECT_EQ(record->CommitsSinceLastCall(), 1);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->enableTimeCount);
    EXPECT_FALSE(manager->IsActive());
}

// Only a count below DialogCount asks first; No counts on, Yes continues.
TEST_F(ContinuePanel, BelowTheDialogCountTheRetryAsksFirst) {
    // Starts at -1, the value that makes the panel ask.
    PlayerPrefsEx::SetInt("RetryCount", -1, true);
    panel->Play();
    ASSERT_TRUE(StepUntil([&] { return panel->enableTimeCount; }));
    Frame();
    panel->OnClickRetry();
    // The count pauses as soon as the question is requested, so the time to give up does not run
    // out behind the dialog.
    EXPECT_FALSE(panel->enableTimeCount);
    h.Step();
    EXPECT_EQ(OpenMessage(), "動画を見てコンティニューしますか？");
    Answer("NoButton");
    EXPECT_TRUE(panel->enableTimeCount);
    EXPECT_EQ(retries, 0);
    panel->OnClickRetry();
    h.Step();
    Answer("YesButton");
    EXPECT_EQ(retries, 1);
    // The count went from -1 to 0, one step for the Yes. Had the No been counted too, it would be
    // 1.
    EXPECT_EQ(PlayerPrefsEx::GetInt("RetryCount", 0), 0);
}

// ---- The counter bar ---------------------------------------------------------------

class CounterBar : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        gauge = Make<CounterGaugeContainer>(Client::Scenes::kCounterGaugeTemplate);
        ASSERT_TRUE(gauge);
        // With a total of 10 on a bar 550 units long, one count is 55 units. The expected
        // positions below build on this until a test changes the total.
        gauge->SetTotalCount(10);
    }
    static float Width(Engine::Image* bar) { return bar->GetRectTransform()->SizeDelta().x; }
    // x of t measured from the gauge's left end, in the gauge's units.
    float FromLeft(Engine::Transform* t) const {
        // Goes through screen space so that the parents and anchors of t do not matter, then
        // divides by the gauge's screen scale. If the gauge is 1100 pixels wide the scale is 2,
        // and a centre 660 pixels from its left end gives 330.
        const Engine::Rect r = gauge->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect();
        const float scale = r.width / CounterGaugeContainer::BarWidth;
        return (dynamic_cast<Engine::RectTransform*>(t)->ScreenRect().center().x - r.xMin()) / scale;
    }
    Engine::Transform* TextOf(const Engine::Ref<Engine::Text>& t) const { return t->GetGameObject()->GetTransform(); }

    CounterGaugeContainer* gauge = nullptr;
};

TEST_F(CounterBar, LengthsMapTheCountsOntoTheBar) {
    EXPECT_EQ(gauge->totalText->GetText(), "10");
    struct Case {
        int count;
        float length;
    };
    // The length is count / total * 550, so 5 of 10 gives 275. It is not cut at the total: 12 of
    // 10 gives 660, longer than the gauge.
    for (const Case c : {Case{0, 0}, Case{1, 55}, Case{5, 275}, Case{10, 550}, Case{12, 660}}) {
        gauge->SetBlack(c.count);
        gauge->SetWhite(c.count);
        EXPECT_FLOAT_EQ(Width(gauge->black.Get()), c.length) << c.count;
        EXPECT_FLOAT_EQ(Width(gauge->white.Get()), c.length) << c.count;
    }
    // A total of zero would make the division meaningless, so the length is 0 whatever the count.
    gauge->SetTotalCount(0);
    gauge->SetBlack(3);
    EXPECT_FLOAT_EQ(Width(gauge->black.Get()), 0);   // not NaN
}

TEST_F(CounterBar, TheClearMarkerSitsOnItsCountAndItsLabelAvoidsTheEnds) {
    // The marker's x is measured from the middle of the bar: 5 * 55 - 275 = 0.
    gauge->SetClearCount(5);
    EXPECT_FLOAT_EQ(gauge->clearLine->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(gauge->clearLine->LocalPosition().y, 12.5f);
    EXPECT_EQ(gauge->clearText->GetText(), "5");
    // At the full total the marker stands on the right end, 550 - 275 = 275, and its label is left
    // empty.
    gauge->SetClearCount(10);
    EXPECT_FLOAT_EQ(gauge->clearLine->LocalPosition().x, 275);
    EXPECT_EQ(gauge->clearText->GetText(), "");
    // A clear count of 0 puts the marker in the middle, not at the left end at -275. The call
    // before left it at 275, so this shows a real move.
    gauge->SetClearCount(0);
    EXPECT_FLOAT_EQ(gauge->clearLine->LocalPosition().x, 0);
    // Left of the middle the label goes below the line, from the middle on above it.
    gauge->SetClearCount(2);
    EXPECT_FLOAT_EQ(gauge->clearText->GetTransform()->LocalPosition().y, 12.5f - 28);
    // 7 counts are 385 units from the left end, or 110 right of the middle, so the label sits 28
    // above the line's 12.5.
    gauge->SetClearCount(7);
    EXPECT_FLOAT_EQ(gauge->clearText->GetTransform()->LocalPosition().y, 12.5f + 28);
    EXPECT_FLOAT_EQ(gauge->clearText->GetTransform()->LocalPosition().x, 385 - 275);
}

TEST_F(CounterBar, NumbersFollowTheBarEndsButStayInsideTheGauge) {
    gauge->SetBlack(6);   // the end at 330: the number 24 inside it
    EXPECT_NEAR(FromLeft(TextOf(gauge->blackText)), 306, 0.5f);
    // The plain rule would give 0 - 24, outside the gauge, so the limit of 24 applies. Black still
    // prints its 0, unlike white at the end of this test.
    gauge->SetBlack(0);   // no further left than 24 from the gauge's end
    EXPECT_NEAR(FromLeft(TextOf(gauge->blackText)), 24, 0.5f);
    EXPECT_EQ(gauge->blackText->GetText(), "0");
    // White grows from the right, so its inner end is at 550 - 4 * 55 = 330 and the number sits 24
    // to the right of it.
    gauge->SetWhite(4);   // the end at 550 - 220
    EXPECT_NEAR(FromLeft(TextOf(gauge->whiteText)), 330 + 24, 0.5f);
    // 495 + 24 = 519 is still within the limit of 550 - 24 = 526, so the number is not moved.
    gauge->SetWhite(1);   // the end at 495
    EXPECT_NEAR(FromLeft(TextOf(gauge->whiteText)), 495 + 24, 0.5f);
    // One count is now 27.5 units. The end at 522.5 plus 24 would be 546.5, past 526, so the limit
    // holds the number back.
    gauge->SetTotalCount(20);
    gauge->SetWhite(1);   // the end at 522.5: no further right than 24 from the gauge's end
    EXPECT_NEAR(FromLeft(TextOf(gauge->whiteText)), 550 - 24, 0.5f);
    gauge->SetWhite(0);
    EXPECT_EQ(gauge->whiteText->GetText(), "");
}

TEST_F(CounterBar, SetRevSwapsTheLooksAndFalseChangesNothing) {
    const auto blackSprite = gauge->black->GetSprite();
    const auto whiteSprite = gauge->white->GetSprite();
    const Engine::Color blackInk = gauge->blackText->GetColor();
    // False is tried on a fresh gauge: it leaves the template's looks alone. This says nothing
    // about undoing an earlier true.
    gauge->SetRev(false);
    EXPECT_EQ(gauge->black->GetSprite(), blackSprite);
    EXPECT_EQ(gauge->blackText->GetColor(), blackInk);
    gauge->SetRev(true);
    EXPECT_EQ(gauge->black->GetSprite(), whiteSprite);
    EXPECT_EQ(gauge->white->GetSprite(), blackSprite);
    // The ink is swapped along with the sprites, so each number still contrasts with the bar it is
    // drawn on.
    EXPECT_EQ(gauge->blackText->GetColor(), Engine::Color::Black);
    EXPECT_EQ(gauge->whiteText->GetColor(), Engine::Color::White);
}

// ---- The video button -------------------------------------------------------------------

TEST_F(Widgets, MovieButtonCountsDownThenOffersTheVideoWhenOneIsReady) {
    auto* movie = Make<MovieButton>(Client::Scenes::kMovieButtonTemplate);
    ASSERT_TRUE(movie);
    bool ready = true;
    // Captures ready by reference, so each row below changes the answer without setting the
    // callback again.
    movie->isRewardReady = [&] { return ready; };
    struct Case {
        int rest;
        bool ready;
        bool pressable, heart, bubble, countdown;
        const char* shown;
        Engine::Color ink;
    };
    // Time left wins over a ready video: 75 shows 01:15 and cannot be pressed. Zero and negative
    // rests both count as finished, and then readiness decides about the press, the bubble and the
    // ink, while the heart shows either way. All rows use the same button, so each must also undo
    // what the row before it left behind.
    const Case cases[] = {
        {75, true, false, false, false, true, "01:15", Engine::Color::Gray},
        {0, true, true, true, true, false, nullptr, Engine::Color::White},
        {3, true, false, false, false, true, "00:03", Engine::Color::Gray},
        {0, false, false, true, false, false, nullptr, Engine::Color::Gray},
        {-5, true, true, true, true, false, nullptr, Engine::Color::White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rest) + (c.ready ? " ready" : " not ready"));
        ready = c.ready;
        movie->Set(c.rest);
        EXPECT_EQ(movie->button->Interactable(), c.pressable);
        EXPECT_EQ(movie->heart->ActiveSelf(), c.heart);
        EXPECT_EQ(movie->fukidashi->ActiveSelf(), c.bubble);
        EXPECT_EQ(movie->restTimeText->GetGameObject()->ActiveSelf(), c.countdown);
        if (c.shown) {
            EXPECT_EQ(movie->restTimeText->GetText(), c.shown);
        }
        // The ink is checked even when the countdown is hidden, because Set colours both texts in
        // each state.
        EXPECT_EQ(movie->restTimeText->GetColor(), c.ink);
        EXPECT_EQ(movie->messageText->GetColor(), c.ink);
    }
}

// ---- The clip picker ------------------------------------------------------------------------

class ClipPicker : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        frame = Make<RecordFrame>(Client::Scenes::kRecordFrameTemplate);
        ASSERT_TRUE(frame);
    }
    bool ClipShown(int i) const { return frame->thumbnailList[i]->GetGameObject()->ActiveSelf(); }
    // The stream is a temporary, so the file is closed and on disk when the statement ends.
    void Write(const std::string& name) { std::ofstream(data / name) << "x"; }

    RecordFrame* frame = nullptr;
};

TEST_F(ClipPicker, WithoutClipsItStaysIdleWithEveryImageHidden) {
    // Recording counts as on, so Show goes straight to the clips without a question.
    PlayerPrefsEx::SetInt("ReplayMode", 1, true);
    for (int i = 0; i < 4; ++i) Write("RecordGif" + std::to_string(i) + ".gif");
    // Two near misses, an index just past the picker's range and a different name, show that the
    // clean-up goes by exact file names.
    Write("RecordGif4.gif");
    Write("Other.gif");
    frame->Show(true, nullptr);
    h.Step(3);
    EXPECT_EQ(frame->step, RecordFrame::Step::Idle);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(ClipShown(i)) << i;
    EXPECT_TRUE(frame->emptyText->ActiveSelf());
    EXPECT_FALSE(manager->IsActive());
    // Only the picker's own four files go.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(std::filesystem::exists(data / ("RecordGif" + std::to_string(i) + ".gif")));
    EXPECT_TRUE(std::filesystem::exists(data / "RecordGif4.gif"));
    EXPECT_TRUE(std::filesystem::exists(data / "Other.gif"));

    Engine::LogCapture log;
    // Called directly because a hidden image cannot be tapped. The missing clip is logged and the
    // step does not change.
    frame->OnClickThumbnail(0);
    EXPECT_TRUE(log.Contains("there is no clip 0"));
    EXPECT_EQ(frame->step, RecordFrame::Step::Idle);
    int closed = 0;
    frame->onClosed = [&] { ++closed; };
    h.Tap(Centre(frame->closeButton->GetTransform()));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(frame->rootObject->ActiveSelf());
}

// Every showing while recording is off asks to turn it on; the close button
// waits for the answer (the first showing enables it again while it sets
// the picker up, under the question's cover).
TEST_F(ClipPicker, WhileRecordingIsOffItAsksToTurnItOn) {
    frame->Show(true, nullptr);
    h.Step();
    EXPECT_EQ(OpenMessage(), Text("RECORD_CATION_DIALOG"));
    Answer("NoButton");
    EXPECT_EQ(PlayerPrefsEx::GetInt("ReplayMode", 0), 0);
    // Closes the first showing, so the second starts on a picker that is already set up and its
    // close button shows the waiting state.
    frame->OnClickCancel();

    frame->Show(true, nullptr);
    h.Step();
    EXPECT_FALSE(frame->closeButton->IsActive());
    EXPECT_EQ(OpenMessage(), Text("RECORD_CATION_DIALOG"));
    Answer("YesButton");
    EXPECT_EQ(PlayerPrefsEx::GetInt("ReplayMode", 0), 1);
    EXPECT_TRUE(frame->closeButton->IsActive());
    // The Yes has stored the setting and released the close button; the follow-up message can be
    // read one frame later.
    h.Step();
    EXPECT_EQ(OpenMessage(), Text("RECORD_CATION_SWITCH_DIALOG"));
}

TEST_F(ClipPicker, WithTheFakeThumbnailsConversionAndPreviewFollowEachOther) {
    PlayerPrefsEx::SetInt("ReplayMode", 1, true);
    auto* fake = Engine::Testing::FakePlayRecording::Install();
    // The first number is the clip's start in seconds and the label covers ten seconds from it: 5
    // gives 0:05 - 0:15, and 80 gives 1:20 - 1:30. The fake is filled before Show, which fetches
    // the clips.
    fake->clips = {{5, {255, 0, 0, 255}}, {80, {0, 0, 255, 255}}};
    fake->progressSteps = {0.42f, 1.0f};
    frame->Show(true, nullptr);
    ASSERT_TRUE(StepUntil([&] { return frame->step == RecordFrame::Step::Idle; }));
    EXPECT_TRUE(ClipShown(0));
    EXPECT_TRUE(ClipShown(1));
    EXPECT_FALSE(ClipShown(2));
    EXPECT_FALSE(frame->emptyText->ActiveSelf());
    EXPECT_EQ(frame->timeTextList[0]->GetText(), "0:05 - 0:15");
    EXPECT_EQ(frame->timeTextList[1]->GetText(), "1:20 - 1:30");
    ASSERT_TRUE(frame->thumbnailList[0]->GetTexture());

    h.Tap(Centre(frame->thumbnailList[0]->GetTransform()));
    EXPECT_EQ(frame->step, RecordFrame::Step::CreatingGif);
    EXPECT_TRUE(frame->convertFrame->GetGameObject()->ActiveSelf());
    EXPECT_EQ(frame->convertTitleText->GetText(), "GIFに変換中");
    // The first progress step, 0.42, is shown as a percentage with one decimal.
    ASSERT_TRUE(StepUntil([&] { return frame->convertProgressText->GetText() == "42.0%"; }, 5));
    h.Tap(Centre(frame->thumbnailList[1]->GetTransform()));   // busy: ignored (the cover takes it or the step does)
    ASSERT_TRUE(StepUntil([&] { return frame->step == RecordFrame::Step::CreatingPreviewProgress; }, 10));
    EXPECT_EQ(frame->convertTitleText->GetText(), "プレビュー");
    EXPECT_FALSE(frame->closeButton->IsActive());
    // The GIF is already on disk when the preview begins, and the close button stays off until the
    // preview is done.
    EXPECT_TRUE(std::filesystem::exists(data / "RecordGif0.gif"));
    ASSERT_TRUE(StepUntil([&] { return frame->step == RecordFrame::Step::Idle; }, 200));
    EXPECT_EQ(frame->selectIndex, 0);
    EXPECT_TRUE(frame->selectFrame->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(frame->convertFrame->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(frame->closeButton->IsActive());
    // A third thumbnail or a conversion started by the tap on clip 1 would raise this number.
    EXPECT_EQ(fake->calls.size(), 3u);   // two thumbnails and one conversion

    // A converted clip is selected again without converting.
    frame->OnClickThumbnail(1);
    // Set after the click and still in time, because the save happens in a later frame.
    fake->failSave = true;
    ASSERT_TRUE(StepUntil([&] { return frame->step == RecordFrame::Step::Idle; }, 20));
    EXPECT_EQ(frame->selectIndex, 0);   // clip 1 saved nothing: dropped
    // Clip 0 has its file, so the click is finished at once: the step is Idle with no frame in
    // between, even though saving would now fail.
    frame->OnClickThumbnail(0);
    EXPECT_EQ(frame->step, RecordFrame::Step::Idle);
    EXPECT_EQ(frame->selectIndex, 0);
    EXPECT_EQ(frame->replacedGifPath, (data / "RecordGif0.gif").string());
}

}  // namespace
}  // namespace OldWidgetsTest
