/*
 * Fades a full-screen cover in and out around scene loads and checks the result one frame at a
 * time. The fixture registers three scenes whose builders count how often they are built, loads
 * one, and initializes the manager that owns the cover. A test then asks the manager for a load or
 * a fade, steps the harness, and reads the opacity from the cover and the step, target and active
 * scene from the manager. Requests take effect as frames are stepped, so the number of steps
 * before each check is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/Scenes/SceneTransitions/ColorFadeTransition.h"
#include "engine/gui/gui.h"
#include "engine/testing/harness.h"

using namespace Engine;
using Client::Framework::Scenes::SceneManager;
using Client::Framework::Scenes::SceneTransitions::ColorFadeTransition;
using Step = SceneManager::Step;

namespace {

constexpr float kFade = 0.25f;  // 15 frames of 1/60 s
// 0.25 s x 60 frames per second. The tests also divide by a literal 15.0f, so a new fade length
// must change all three.
constexpr int kFadeFrames = 15;

// Each test gets its own harness and manager. Tests that begin with the cover already up call
// CoverWithMain() first.
class SceneChanges : public ::testing::Test {
protected:
    void SetUp() override {
        // The builders capture this fixture, so they must not stay registered after it is gone;
        // TearDown() clears the registry for that reason.
        for (const char* name : {"Title", "Main", "Other"})
            SceneRegistry::Register(name, [this, name](Scene&) { ++builds[name]; });
        h.LoadScene("Title");
        // Loading "Title" has just run its builder. Clearing here makes every later count mean
        // builds caused by the test itself.
        builds.clear();
        manager = SceneManager::Instance();
        manager->Initialize();
    }
    void TearDown() override { SceneRegistry::Clear(); }

    // Looks the cover up by name on every call, so it also shows whether the cover still hangs
    // under the manager after a load. Alpha() dereferences the result unchecked and needs the
    // cover to exist.
    ColorFadeTransition* Cover() const {
        Transform* child = manager->GetTransform()->Find("ColorFadeTransition");
        return child ? child->GetComponent<ColorFadeTransition>() : nullptr;
    }
    float Alpha() const { return Cover()->fadeAlpha; }
    std::string Active() const { return SceneLoader::ActiveScene().Name(); }
    // Runs a finished fade-out to "Main", leaving the cover up.
    void CoverWithMain() {
        // The load happens in the last frame of the fade, so exactly kFadeFrames steps are enough.
        // The counts are cleared afterwards, so a later builds["Main"] of 0 means "not loaded
        // again". A failed ASSERT here leaves only this helper, not the calling test.
        manager->Load("Main", kFade, "ColorFadeTransition");
        h.Step(kFadeFrames);
        ASSERT_EQ(Active(), "Main");
        builds.clear();
    }

    Testing::Harness h;
    SceneManager* manager = nullptr;
    std::map<std::string, int> builds;
};

TEST_F(SceneChanges, InitializeAddsOneClearActiveCover) {
    ColorFadeTransition* cover = Cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->GetGameObject()->ActiveSelf());
    EXPECT_EQ(cover->fadeAlpha, 0.0f);
    EXPECT_EQ(cover->CoverColor(), Color(1, 1, 1, 0));
    // Initializing again must reuse the first cover: still one child, and the lookup by name still
    // returns the same component.
    manager->Initialize();
    EXPECT_EQ(manager->GetTransform()->ChildCount(), 1);
    EXPECT_FALSE(manager->IsFading());
    EXPECT_EQ(manager->GetTransition("ColorFadeTransition"), cover);
}

TEST_F(SceneChanges, TheCoverIsDrawnOverTheWholeScreenByTheGuiPass) {
    CoverWithMain();
    h.Step();
    const auto& elements = Gui::Elements();
    ASSERT_FALSE(elements.empty());
    // The cover has to be the last element of the list, and its rectangle is compared with the
    // current screen size rather than with fixed numbers.
    const GuiElement& cover = elements.back();
    EXPECT_EQ(cover.type, GuiElementType::Texture);
    EXPECT_EQ(cover.rect, Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
    EXPECT_EQ(cover.depth, -1000);
}

TEST_F(SceneChanges, LoadFadesOutLoadsInTheFullFrameAndFadeInClears) {
    manager->Load("Main", kFade, "ColorFadeTransition");
    EXPECT_EQ(Alpha(), 0.0f);
    for (int frame = 1; frame <= kFadeFrames; ++frame) {
        h.Step();
        SCOPED_TRACE(frame);
        // Opacity is elapsed time over length: frame 5 gives 5/15, frame 14 gives 14/15 with
        // "Title" still active. Frame 15 reaches 1 and, in that same frame, swaps the scene and
        // returns to Idle.
        EXPECT_NEAR(Alpha(), frame / 15.0f, 1e-5f);
        const bool full = frame == kFadeFrames;
        EXPECT_EQ(manager->IsFading(), !full);
        EXPECT_EQ(Active(), full ? "Main" : "Title");
        EXPECT_EQ(manager->CurrentStep(), full ? Step::Idle : Step::FadeOut);
    }
    // Compared exactly: the elapsed time must end on the length itself, although a float sum of
    // fifteen frame times need not do so.
    EXPECT_EQ(Cover()->CurrentTime, kFade);
    EXPECT_EQ(builds["Main"], 1);
    // The cover survives the load and stays up, current and active.
    EXPECT_EQ(manager->CurrentTransition(), Cover());
    EXPECT_TRUE(Cover()->GetGameObject()->ActiveSelf());
    // Idle frames under the standing cover must neither change the opacity nor load the scene a
    // second time.
    h.Step(3);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(builds["Main"], 1);

    manager->FadeIn(kFade, "ColorFadeTransition");
    for (int frame = 1; frame <= kFadeFrames; ++frame) {
        h.Step();
        SCOPED_TRACE(frame);
        EXPECT_NEAR(Alpha(), 1.0f - frame / 15.0f, 1e-5f);
        EXPECT_EQ(manager->IsFading(), frame != kFadeFrames);
    }
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(manager->CurrentStep(), Step::Idle);
    // Unlike a fade-out, which leaves its cover current and active, a finished fade-in releases
    // the transition and deactivates its object.
    EXPECT_EQ(manager->CurrentTransition(), nullptr);
    EXPECT_FALSE(Cover()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(builds["Main"], 1);
}

TEST_F(SceneChanges, LoadDuringAFadeOutLoadsOnceAtOnce) {
    manager->Load("Main", kFade, "ColorFadeTransition");
    h.Step(5);
    // The second load replaces the target and is carried out in the next frame, without waiting
    // for full opacity and without restarting the fade. When the first fade-out then completes,
    // the target is already empty, so "Main" is never built and "Other" is built once.
    manager->Load("Other", kFade, "ColorFadeTransition");
    h.Step();
    EXPECT_EQ(Active(), "Other");
    EXPECT_TRUE(manager->IsFading());  // the first fade-out runs on
    h.Step(kFadeFrames);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(builds["Other"], 1);
    EXPECT_EQ(builds["Main"], 0);
    EXPECT_EQ(manager->TargetSceneName(), "");
}

TEST_F(SceneChanges, FadeInDuringAFadeOutDropsTheTarget) {
    manager->Load("Main", kFade, "ColorFadeTransition");
    h.Step(5);
    // The opacity is not carried over: it jumps from 5/15 to 14/15, the first frame of a fresh
    // fade-in.
    manager->FadeIn(kFade, "ColorFadeTransition");
    h.Step();
    EXPECT_NEAR(Alpha(), 14.0f / 15.0f, 1e-5f);  // elapsed time restarted: nearly opaque
    EXPECT_EQ(manager->TargetSceneName(), "");
    h.Step(4);
    // A fade-out that interrupts the fade-in has nothing to load.
    manager->FadeOut(kFade, "ColorFadeTransition");
    // Two frames more than the fade needs, so a load of the dropped target would show up even if
    // it came late.
    h.Step(kFadeFrames + 2);
    EXPECT_EQ(Active(), "Title");
    EXPECT_EQ(builds["Main"], 0);
}

TEST_F(SceneChanges, PlainFadeOutDuringAFadeInDoesNotReloadTheScene) {
    CoverWithMain();
    manager->FadeIn(kFade, "ColorFadeTransition");
    h.Step(5);
    // Five frames into the fade-in the opacity is 10/15; the new fade-out drops it to 1/15 in its
    // first frame.
    manager->FadeOut(kFade, "ColorFadeTransition");
    h.Step();
    EXPECT_NEAR(Alpha(), 1.0f / 15.0f, 1e-5f);  // restarted from clear
    h.Step(kFadeFrames);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(builds["Main"], 0);
}

TEST_F(SceneChanges, LoadDuringAFadeInOrUnderAStandingCoverStartsFromClear) {
    CoverWithMain();
    // Under the standing cover.
    manager->Load("Other", kFade, "ColorFadeTransition");
    h.Step();
    // The standing cover was at 1, so this load shows the old scene again before covering it.
    EXPECT_NEAR(Alpha(), 1.0f / 15.0f, 1e-5f);
    h.Step(kFadeFrames - 1);
    EXPECT_EQ(Active(), "Other");
    // During a fade-in.
    manager->FadeIn(kFade, "ColorFadeTransition");
    h.Step(5);
    manager->Load("Title", kFade, "ColorFadeTransition");
    h.Step();
    EXPECT_NEAR(Alpha(), 1.0f / 15.0f, 1e-5f);
    // With the step above this makes 14 frames, one short of the fade, so "Other" must still be
    // active.
    h.Step(kFadeFrames - 2);
    EXPECT_EQ(Active(), "Other");
    h.Step();
    EXPECT_EQ(Active(), "Title");
}

TEST(SceneFadeTimes, NegativeAndZeroTimes) {
    struct Case {
        const char* name;
        float first;       // fade-out time of a first fade, or a 0.25 fade before
        float second;      // the fade time under test
        bool fadeIn;
        float targetTime;  // the transition's length afterwards
        int frames;        // frames until complete
        float alpha;       // opacity when complete
    };
    const Case cases[] = {
        {"first negative fade-out", -1, -1, false, 0, 1, 1},
        {"zero fade-out", kFade, 0, false, 0, 1, 1},
        {"zero fade-in", kFade, 0, true, 0, 1, 0},
        {"negative keeps the length", kFade, -1, false, kFade, kFadeFrames, 1},
        {"negative fade-in keeps the length", kFade, -1, true, kFade, kFadeFrames, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each case, because a transition remembers its length: a negative
        // time keeps the previous one, and a length left by an earlier case would change the
        // result.
        Testing::Harness fresh;
        SceneManager* m = SceneManager::Instance();
        m->Initialize();
        // A negative first value means that no fade runs before the one under test. The length is
        // then still 0, so a negative time completes in one frame.
        if (c.first >= 0) {
            m->FadeOut(c.first, "ColorFadeTransition");
            fresh.Step(kFadeFrames);
        }
        if (c.fadeIn) m->FadeIn(c.second, "ColorFadeTransition");
        else m->FadeOut(c.second, "ColorFadeTransition");
        auto* cover = static_cast<ColorFadeTransition*>(m->GetTransition("ColorFadeTransition"));
        EXPECT_EQ(cover->TargetTime, c.targetTime);
        EXPECT_EQ(cover->CurrentTime, 0.0f);
        fresh.Step(c.frames - 1);
        if (c.frames > 1) {
            EXPECT_NE(m->CurrentStep(), Step::Idle);
        }
        fresh.Step();
        EXPECT_EQ(m->CurrentStep(), Step::Idle);
        // Dividing elapsed time by a zero length could give 0/0, so the zero cases check for NaN
        // by name.
        EXPECT_FALSE(std::isnan(cover->fadeAlpha));
        EXPECT_EQ(cover->fadeAlpha, c.alpha);
    }
}

TEST_F(SceneChanges, WithoutTheTransitionLoadAndFadesCompleteAtOnce) {
    LogCapture log;
    manager->Load("Main", kFade, "NoSuchTransition");
    EXPECT_TRUE(log.Contains("[NoSuchTransition]がありません"));
    EXPECT_EQ(manager->GetTransition("NoSuchTransition"), nullptr);
    // With no transition to run there is no fade to wait for: the manager is idle as soon as
    // Load() returns, and the scene is active after one step.
    EXPECT_FALSE(manager->IsFading());
    EXPECT_EQ(manager->CurrentStep(), Step::Idle);
    h.Step();
    EXPECT_EQ(Active(), "Main");

    manager->FadeIn(kFade, "NoSuchTransition");
    EXPECT_EQ(manager->CurrentStep(), Step::Idle);
    EXPECT_FALSE(manager->IsFading());

    // A standing cover is put away when another, missing, transition is asked for.
    CoverWithMain();
    manager->FadeIn(kFade, "NoSuchTransition");
    EXPECT_FALSE(Cover()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(manager->CurrentTransition(), nullptr);
}

TEST_F(SceneChanges, UnknownSceneLogsAndChangesNothing) {
    LogCapture log;
    manager->Load("Nowhere", kFade, "ColorFadeTransition");
    EXPECT_TRUE(log.Contains("Nowhere"));
    // The name is refused before any fade starts. Stepping a whole fade length afterwards shows
    // that no cover rises and no load follows.
    EXPECT_EQ(manager->CurrentStep(), Step::Idle);
    EXPECT_EQ(manager->CurrentTransition(), nullptr);
    EXPECT_EQ(manager->TargetSceneName(), "");
    h.Step(kFadeFrames);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Active(), "Title");
}

TEST_F(SceneChanges, ASecondManagerRemovesItself) {
    GameObject* placed = GameObject::Create("PlacedManager");
    // Ref turns false when its component is destroyed, which a plain pointer could not show. Only
    // the component goes; the object that carried it stays.
    Ref<SceneManager> second(placed->AddComponent<SceneManager>());
    h.Step(2);
    EXPECT_FALSE(second);
    EXPECT_NE(GameObject::Find("PlacedManager"), nullptr);
    EXPECT_EQ(SceneManager::Instance(), manager);
}

}  // namespace
