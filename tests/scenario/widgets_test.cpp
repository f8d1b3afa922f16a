// The scenario widgets on their own: the tutorial table, the flip-book, the
// scenario window, the talk dialog and the touch zone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Game/Containers/Scripts/Parts/StoryTalkContainer.h"
#include "Client/Game/Containers/Scripts/ScriptCharaContainer.h"
#include "Client/Game/Containers/Scripts/ScriptTouchArea.h"
#include "Client/Game/Containers/UI/ScenarioContainer.h"
#include "Client/Game/Controllers/Tutorials/TutorialController.h"
#include "engine/input/input.h"
#include "tests/scenario/scenario_fixture.h"

namespace ScenarioTest {

using Client::Framework::Core::ResourceManager;
using Client::Game::Containers::Scripts::ScriptCharaContainer;
using Client::Game::Containers::Scripts::ScriptTouchArea;
using Client::Game::Containers::Scripts::Parts::StoryTalkContainer;
using Client::Game::Containers::UI::ScenarioContainer;
using Client::Game::Controllers::Tutorials::TutorialController;

// Drives each widget directly, with no script engine running: a test builds it by hand or from its
// template, calls its methods, steps frames of 1/60 s and reads back what it shows. Time is
// therefore counted in steps, 30 to the half second. Callbacks only raise counters, and the tests
// step or tap on after an end to show that it is reported once. Apart from the table test, which
// needs just a harness, the tests start on the canvas of ScenarioFixture.
TEST(TutorialTable, AnswersTheLabelOfTheMomentOrNothing) {
    Engine::Testing::Harness h;
    using Type = TutorialController::TutorialType;
    // Type and value must both match: 20 has a label for Map and none for Gacha. A value without
    // an entry gives the empty string, also when it lies between two entries or beyond them.
    const struct {
        Type type;
        int value;
        const char* label;
    } cases[] = {
        {Type::Map, 1, "Opening"},     {Type::Map, 20, "Area20Clear"}, {Type::Map, 200, "Area200Clear"},
        {Type::Map, 30, ""},           {Type::Map, 0, ""},             {Type::Map, 220, ""},
        {Type::Puzzle, 1, ""},         {Type::Gacha, 20, ""},
    };
    const TutorialController* table = TutorialController::Instance();
    for (const auto& c : cases)
        EXPECT_EQ(table->GetTutorialScenarioName(c.type, c.value), c.label)
            << static_cast<int>(c.type) << ", " << c.value;
    // The cases above name only three labels, so the size is what notices an entry added or
    // dropped elsewhere.
    EXPECT_EQ(table->tutorialDataList.size(), 11u);
}

// ---- Flip-book ---------------------------------------------------------------

class FlipBook : public ScenarioFixture {
protected:
    // Builds a flip-book that stands still until Play, with sprites named "f0", "f1" and so on to
    // tell the frames apart. Each call points picture at the new image, so Shown then reports on
    // the latest flip-book only.
    ScriptCharaContainer* Make(int frames, float interval) {
        Engine::RectTransform* rect = Client::Scenes::Pinned("Chara", canvas, {0.5f, 0.5f}, {64, 64});
        picture = rect->GetGameObject()->AddComponent<Engine::Image>();
        auto* chara = rect->GetGameObject()->AddComponent<ScriptCharaContainer>();
        chara->image = picture;
        chara->interval = interval;
        for (int i = 0; i < frames; ++i) {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = "f" + std::to_string(i);
            chara->animationList.push_back(sprite);
        }
        return chara;
    }
    std::string Shown() const {
        const auto& sprite = picture->GetSprite();
        return sprite ? sprite->name : "";
    }
    Engine::Image* picture = nullptr;
};

TEST_F(FlipBook, StepsEveryIntervalAndLoopsAfterTheLastFrame) {
    ScriptCharaContainer* chara = Make(3, 0.5f);
    // Starting from the last frame makes it visible whether Play itself changes the picture: had
    // it drawn frame 0, "f0" would show.
    picture->SetSprite(chara->animationList[2]);
    chara->Play();
    EXPECT_EQ(Shown(), "f2") << "Play leaves the picture until the first step";
    // One frame before each half second the picture is still the previous one.
    const char* expected[] = {"f1", "f2", "f0", "f1"};
    std::string before = "f2";
    for (const char* frame : expected) {
        // 29 frames are about 0.483 s, just short of the interval; the single frame after them
        // completes it.
        h.Step(29);
        EXPECT_EQ(Shown(), before);
        h.Step(1);
        EXPECT_EQ(Shown(), frame);
        before = frame;
    }
    chara->Stop();
    // The last step had left "f1", so this "f0" is drawn by Stop.
    EXPECT_EQ(Shown(), "f0");
    EXPECT_FALSE(chara->play);
    h.Step(60);
    EXPECT_EQ(Shown(), "f0") << "stopped";
}

TEST_F(FlipBook, ZeroIntervalStepsOneFramePerUpdate) {
    // A negative interval behaves like zero: one step for each update, not several to catch up and
    // not a standstill.
    for (float interval : {0.0f, -1.0f}) {
        ScriptCharaContainer* chara = Make(3, interval);
        chara->Play();
        h.Step();
        EXPECT_EQ(Shown(), "f1") << interval;
        h.Step();
        EXPECT_EQ(Shown(), "f2") << interval;
        h.Step();
        EXPECT_EQ(Shown(), "f0") << interval;
        // Takes this flip-book away before the next round builds its own.
        Engine::Destroy(chara->GetGameObject());
    }
}

TEST_F(FlipBook, EmptyListOrMissingPartsStayStill) {
    ScriptCharaContainer* empty = Make(0, 0.5f);
    empty->Play();
    empty->Play();
    h.Step(60);
    empty->Stop();
    EXPECT_EQ(log.Count("no frames to play"), 2) << "logged at each Play";
    EXPECT_EQ(picture->GetSprite(), nullptr);

    // A frame without a sprite draws nothing rather than a white box.
    ScriptCharaContainer* holes = Make(2, 0);
    // With interval 0 the first update moves to this empty entry and switches the image off; the
    // second wraps to frame 0 and has to switch it on again.
    holes->animationList[1] = nullptr;
    holes->Play();
    h.Step();
    EXPECT_FALSE(picture->Enabled());
    h.Step();
    EXPECT_TRUE(picture->Enabled());
    EXPECT_EQ(Shown(), "f0");

    // No image: the frames count on without drawing or crashing.
    ScriptCharaContainer* blind = Make(3, 0);
    blind->image = nullptr;
    blind->Play();
    h.Step(4);
    // Four updates over three frames run 1, 2, 0, 1.
    EXPECT_EQ(blind->currentFrame, 1);
    blind->Stop();
}

// ---- Scenario window ---------------------------------------------------------

class ScenarioWindow : public ScenarioFixture {
protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        window = Client::Scenes::InstantiateTemplate<ScenarioContainer>(Client::Scenes::kScenarioWindowTemplate, canvas);
        ASSERT_NE(window, nullptr);
    }
    ScenarioContainer* window = nullptr;
};

TEST_F(ScenarioWindow, ThePlaceholderShowsExactlyWhileThereIsNoText) {
    // What is shown and hidden is this root object, which starts inactive; SetText switches it on,
    // even with an empty text.
    Engine::GameObject* root = window->root.Get();
    Engine::GameObject* placeholder = window->loadingText->GetGameObject();
    EXPECT_FALSE(root->ActiveSelf());
    window->SetText("");
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(placeholder->ActiveSelf());
    window->SetText("こんにちは");
    EXPECT_FALSE(placeholder->ActiveSelf());
    EXPECT_EQ(window->comment->GetText(), "こんにちは");
    // The colour goes to the placeholder as well, though it is hidden at this moment.
    window->SetTextColor(Engine::Color::Red);
    EXPECT_EQ(window->comment->GetColor(), Engine::Color::Red);
    EXPECT_EQ(window->loadingText->GetColor(), Engine::Color::Red);
    window->Hide();
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(ScenarioWindow, BackgroundComesFromItsLoadedSheetOrHides) {
    Engine::GameObject* picture = window->bgImage->GetGameObject();
    // The key under which SetBg looks for the sheet: the folder constant followed by the bare
    // name.
    const std::string room = std::string(ScenarioContainer::BgFolder) + "Room";

    window->SetBg("");
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_FALSE(ResourceManager::Instance()->IsGet(room)) << "an empty name loads nothing";
    // The folder alone is what an empty name would add up to, so that key is checked too.
    EXPECT_FALSE(ResourceManager::Instance()->IsGet(std::string(ScenarioContainer::BgFolder)));
    EXPECT_FALSE(log.Contains("SetBg"));

    // Not loaded yet: hidden (no white box), logged.
    window->SetBg("Room");
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_TRUE(log.Contains("is not loaded"));

    // SetBg never loads a sheet by itself; the caller loads it first and then sets the name again.
    ResourceManager::Instance()->LoadSpriteSheets({room});
    window->SetBg("Room");
    EXPECT_TRUE(picture->ActiveSelf());
    ASSERT_NE(window->bgImage->GetSprite(), nullptr);
    EXPECT_EQ(window->bgImage->GetSprite()->name, "Room");

    // A name that would leave the folder is refused, and hides the picture.
    log.Clear();
    // The picture is visible from the step before and the log is empty, so both the hiding and the
    // message come from this call.
    window->SetBg("../Room");
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_TRUE(log.Contains("refused"));

    window->SetBackColor(Engine::Color::Blue);
    EXPECT_TRUE(window->backImage->GetGameObject()->ActiveSelf());
    EXPECT_EQ(window->backImage->GetColor(), Engine::Color::Blue);
}

TEST_F(ScenarioWindow, ShakeEndsAtTheStartAfterOneSecond) {
    Engine::RectTransform* rect = window->bgImage->GetRectTransform();
    // A start away from the origin, so that a shake ending at zero instead of at its start would
    // be noticed.
    rect->SetAnchoredPosition({12, -7});
    int completed = 0;
    window->Shake([&] { ++completed; });
    bool moved = false;
    // 59 frames are about 0.983 s. Movement is gathered over all of them, since a single frame
    // might happen to lie on the start.
    for (int i = 0; i < 59; ++i) {
        h.Step();
        moved = moved || rect->AnchoredPosition() != Engine::Vector2{12, -7};
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(completed, 0) << "still shaking before 1 s";
    // Two frames, not one, so that rounding in the summed frame times can't leave the shake just
    // short of its second.
    h.Step(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{12, -7}));
    h.Step(60);
    EXPECT_EQ(completed, 1);

    // A shake started during another ends at the first one's start too.
    window->Shake(nullptr);
    h.Step(20);
    // Begins while the picture is displaced. If the second shake took that position as its start,
    // the picture would stay shifted when it ends.
    window->Shake([&] { ++completed; });
    h.Step(61);
    // Only the second shake adds to the count, as the first was given no callback.
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(rect->AnchoredPosition(), (Engine::Vector2{12, -7}));
}

// ---- Talk dialog -------------------------------------------------------------

TEST_F(ScenarioFixture, TalkDialogShowsTheTextAndReportsOnceAfterTheTapCloses) {
    auto* talk = Client::Scenes::InstantiateTemplate<StoryTalkContainer>(Client::Scenes::kTalkWindowTemplate, canvas);
    ASSERT_NE(talk, nullptr);
    int completed = 0;
    talk->Show("ステージをえらんでね", [&] { ++completed; });
    EXPECT_EQ(talk->text->GetText(), "ステージをえらんでね");
    EXPECT_TRUE(talk->IsActive());
    EXPECT_TRUE(InState(talk, "Open"));
    // Half a second for the open animation, so that the tap comes to a dialog that has opened.
    h.Step(30);

    h.Tap({320, 900});   // anywhere on the screen
    EXPECT_TRUE(InState(talk, "Close"));
    EXPECT_EQ(completed, 0) << "not before the close animation has ended";
    // A second tap must neither restart the closing nor add another report.
    h.Tap({320, 900});   // while it closes
    ASSERT_TRUE(StepUntil([&] { return !talk->IsActive(); }));
    EXPECT_EQ(completed, 1);
    h.Step(30);
    EXPECT_EQ(completed, 1);

    // Shown again, the new callback runs, and the old one not again.
    int second = 0;
    // Show replaces the callback on the same dialog, so two counters are kept to tell which one
    // ran.
    talk->Show("つぎ", [&] { ++second; });
    h.Step(30);
    h.Tap({100, 100});
    ASSERT_TRUE(StepUntil([&] { return !talk->IsActive(); }));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(completed, 1);
}

// ---- Touch zone --------------------------------------------------------------

class TouchZone : public ScenarioFixture {
protected:
    void SetUp() override {
        ScenarioFixture::SetUp();
        zone = Client::Scenes::InstantiateTemplate<ScriptTouchArea>(Client::Scenes::kTouchAreaTemplate, canvas);
        ASSERT_NE(zone, nullptr);
    }
    // Moves the pointer before the button goes down, so the press lands at p. Press and Release
    // each step a frame, which lets a test open or close the zone between the two halves of a tap.
    void Press(Engine::Vector2 p) {
        Engine::InputFeed::MouseMove(p);
        Engine::InputFeed::MouseButton(0, true);
        h.Step();
    }
    // Lets go wherever the last Press left the pointer.
    void Release() {
        Engine::InputFeed::MouseButton(0, false);
        h.Step();
    }
    ScriptTouchArea* zone = nullptr;
    int done = 0;
};

TEST_F(TouchZone, OnlyAWholeTapInsideTheOpenZoneCountsOnce) {
    // (0, -300) from the centre, 200 x 100: screen x 220..420, y 218..318.
    const Engine::Rect rect{-100, -350, 200, 100};
    zone->Open(rect, [&] { ++done; });
    // Adding the screen centre (320, 568) to the rectangle's corner (-100, -350) gives (220, 218).
    // This tap misses in x alone and the next one in y alone.
    h.Tap({100, 268});   // outside
    h.Tap({320, 400});
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(zone->GetGameObject()->ActiveSelf());

    h.Tap({320, 268});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(zone->GetGameObject()->ActiveSelf()) << "the zone goes away";
    // The first tap closed the zone, so the same point no longer counts.
    h.Tap({320, 268});
    EXPECT_EQ(done, 1);

    // A press that began before the zone opened is not a tap on it.
    Press({320, 268});
    // Opens while the button is already down, so the zone sees only the release. It must ignore
    // that and stay open for the next whole tap.
    zone->Open(rect, [&] { ++done; });
    h.Step();
    Release();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(zone->IsOpen());
    h.Tap({320, 268});
    EXPECT_EQ(done, 2);

    // Nor is one that began on an earlier opening of the same zone.
    zone->Open(rect, [&] { ++done; });
    Press({320, 268});
    // The release comes in a newer opening than the press. Separate counters show that neither the
    // old callback nor the new one takes it.
    zone->Close();
    int later = 0;
    zone->Open(rect, [&] { ++later; });
    Release();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(later, 0);
    // The ignored release leaves the new opening usable: a whole tap still reaches its callback.
    h.Tap({320, 268});
    EXPECT_EQ(later, 1);

    // Closed without a tap: done never runs.
    zone->Open(rect, [&] { ++done; });
    zone->Close();
    h.Tap({320, 268});
    EXPECT_EQ(done, 2);
}

}  // namespace ScenarioTest
