// The transform bases, the screen-space helpers, the canvas-group fader and
// the image base, each on plain engine objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Observers/CanvasScalerObserver.h"
#include "Client/Framework/Observers/DisDependScale.h"
#include "Client/Framework/Observers/MaskObserver.h"
#include "Client/Framework/Observers/RectTransformBehaviour.h"
#include "Client/Framework/Observers/SpineObserver.h"
#include "Client/Framework/Observers/TransformBehaviour.h"
#include "Client/Framework/Observers/UI/ImageBehaviour.h"
#include "Client/Game/Controllers/Route/CanvasGroupObserver.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace ObserversTest {
namespace {

using namespace Client::Framework::Observerss;
using Client::Game::Controllers::Route::CanvasGroupObserver;

::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b) {
    // The tolerance is an absolute distance, enough for rounding at the small scales compared
    // here. Returning an AssertionResult lets a failure print both vectors.
    if (Engine::Vector3::Distance(a, b) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

class Helpers : public ::testing::Test {
protected:
    // Clears the world while the harness and the log still exist, since members are destroyed only
    // after TearDown.
    void TearDown() override { Engine::World::Reset(); }
    Engine::Testing::Harness h;
    Engine::LogCapture log;
};

// Both transform bases write (scale.x x flip, scale.y, scale.z) into the local scale.
template <class T>
void ScaleThenFlip(Engine::GameObject* go) {
    // T has to offer SetScale, SetFlip, flip(), scale() and kSimpleName, and go must suit it: the
    // rect version is given an object with a RectTransform.
    T* t = go->AddComponent<T>();
    t->SetScale({2, 3, 1});
    t->SetFlip(true);
    EXPECT_TRUE(t->flip());
    EXPECT_TRUE(Near(go->GetTransform()->LocalScale(), {-2, 3, 1})) << T::kSimpleName;
    // Unflipping gives back exactly (2, 3, 1), so the sign is applied to a kept scale and does not
    // pile up in the transform.
    t->SetFlip(false);
    EXPECT_TRUE(Near(go->GetTransform()->LocalScale(), {2, 3, 1})) << T::kSimpleName;
    t->SetFlip(true);
    t->SetScale({4, 1, 1});   // the flip stays when the scale changes
    EXPECT_TRUE(Near(go->GetTransform()->LocalScale(), {-4, 1, 1})) << T::kSimpleName;
    // scale() gives the value that was set, without the sign of the flip: 4 here, while the
    // transform holds -4.
    EXPECT_TRUE(Near(t->scale(), {4, 1, 1}));
}

TEST_F(Helpers, TransformBasesFlipAlongXAndKeepTheLogicalScale) {
    ScaleThenFlip<TransformBehaviour>(Engine::GameObject::Create("Actor"));
    ScaleThenFlip<RectTransformBehaviour>(Engine::GameObject::Create<Engine::RectTransform>("Element"));

    auto* element = Engine::GameObject::Create<Engine::RectTransform>("Panel")->AddComponent<RectTransformBehaviour>();
    element->SetPosition({12, -30});
    element->SetSize({200, 80});
    auto* rt = element->cachedRectTransform();
    EXPECT_EQ(rt->AnchoredPosition(), (Engine::Vector2{12, -30}));
    EXPECT_EQ(rt->SizeDelta(), (Engine::Vector2{200, 80}));
    EXPECT_EQ(element->size(), (Engine::Vector2{200, 80}));
}

TEST_F(Helpers, CanvasScalerFollowsTheWidthOnlyOnARelativelyTallerScreen) {
    struct Case {
        // The ratio compared is height / width, and the limit is 1136 / 640 = 1.775. It has to be
        // exceeded, so the equal screen still follows the height; 2048 / 1536 = 1.333 is well
        // below.
        int width, height;
        float match;
    };
    const Case cases[] = {
        {1080, 1920, 0},   // 1.778 > 1.775: the width
        {640, 1136, 1},    // equal: the height
        {1536, 2048, 1},   // a tablet, wider: the height
        {1920, 1080, 1},   // landscape
    };
    for (const Case& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        Engine::GameObject* go = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        // Kept inactive while it is put together, so the observer wakes only when the scaler and
        // its starting value are in place.
        go->SetActive(false);
        auto* scaler = go->AddComponent<Engine::CanvasScaler>();
        // 0.5 is neither of the expected results, so an observer that did nothing would fail on
        // each row.
        scaler->SetMatchWidthOrHeight(0.5f);
        go->AddComponent<CanvasScalerObserver>();
        go->SetActive(true);   // wakes
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match) << c.width << " x " << c.height;
        Engine::Destroy(go);
    }
}

TEST_F(Helpers, DisDependScaleKeepsTheWorldScaleAndAFlattenedAxisAlone) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    Engine::GameObject* child = Engine::GameObject::Create("Badge", parent->GetTransform());
    child->GetTransform()->SetLocalScale({2, 2, 2});
    child->AddComponent<DisDependScale>();
    // Has to come before the parent is scaled, because the world scale found at the start is the
    // one kept from then on.
    h.Step();   // starts: keeps (2, 2, 2)
    parent->GetTransform()->SetLocalScale({4, 0.5f, 0});
    h.Step();
    // The local scale is the kept world scale divided by the parent's: x 2 / 4 = 0.5 and y 2 / 0.5
    // = 4. The parent's z is 0, which cannot be divided by, so the local 2 stays and the world z
    // becomes 2 x 0 = 0.
    EXPECT_TRUE(Near(child->GetTransform()->LossyScale(), {2, 2, 0}));
    EXPECT_TRUE(Near(child->GetTransform()->LocalScale(), {0.5f, 4, 2}));   // z: world 0, local kept
}

TEST_F(Helpers, MaskUvRectPlacesTheClearSquareOverTheSpot) {
    struct Case {
        Engine::Rect spot;
        Engine::Rect uv;
    };
    // The UV size is 400 / the spot's size, and a centred spot has its origin at (1 - size) / 2.
    // For 800 x 100 that gives sizes 0.5 and 4, and origins 0.25 and -1.5. A smaller spot thus
    // needs a larger UV rectangle. In the third row the spot's offset moves the origin the
    // opposite way, x by -0.25 and y by +0.25.
    const Case cases[] = {
        {{0, 0, 400, 400}, {0, 0, 1, 1}},
        {{0, 0, 200, 200}, {-0.5f, -0.5f, 2, 2}},
        {{320, -320, 400, 400}, {-0.25f, 0.25f, 1, 1}},
        {{0, 0, 800, 100}, {0.25f, -1.5f, 0.5f, 4}},
    };
    auto* mask = Engine::GameObject::Create<Engine::RectTransform>("Mask")->AddComponent<Engine::RawImage>();
    auto* observer = mask->GetGameObject()->AddComponent<MaskObserver>();
    for (const Case& c : cases) {
        // One observer serves the rows in turn, so each result must come from the new spot alone
        // and not build on the last.
        observer->SetRect(c.spot);
        const Engine::Rect uv = mask->UvRect();
        EXPECT_NEAR(uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-5f);
        EXPECT_NEAR(uv.width, c.uv.width, 1e-5f);
        EXPECT_NEAR(uv.height, c.uv.height, 1e-5f);
        EXPECT_EQ(observer->rect, uv);
    }
    // No area: the mask stays where it was.
    const Engine::Rect before = mask->UvRect();
    // A zero width and a negative height are both turned away, each with its own warning, before
    // they can reach the division by the size.
    for (Engine::Rect bad : {Engine::Rect{0, 0, 0, 400}, Engine::Rect{0, 0, 400, -1}}) observer->SetRect(bad);
    EXPECT_EQ(mask->UvRect(), before);
    EXPECT_EQ(log.Count("has no area"), 2);
}

class Fader : public Helpers {
protected:
    void SetUp() override {
        Engine::GameObject* go = Engine::GameObject::Create<Engine::RectTransform>("Banner");
        group = go->AddComponent<Engine::CanvasGroup>();
        fader = go->AddComponent<CanvasGroupObserver>();
        // Lets the new components start before a test calls Play.
        h.Step();
    }
    Engine::CanvasGroup* group = nullptr;
    CanvasGroupObserver* fader = nullptr;
    int finished = 0;
    // Refers to the fixture through this, so each fade that is given count adds to the same
    // counter.
    std::function<void()> count = [this] { ++finished; };
};

TEST_F(Fader, HalfASecondOutIsHalfwayAtFrame15AndDoneOnceAtFrame30) {
    // The first argument picks the direction: true runs alpha from 1 to 0, false from 0 to 1. Half
    // a second is 30 frames at 60 a second, so frame 15 stands at 1 - 15 / 30 = 0.5.
    fader->Play(true, 0.5f, true, count);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    h.Step(15);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(finished, 0);
    h.Step(15);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(finished, 1);
    // Further frames must not call the callback again; the state has gone back to None.
    h.Step(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fader->fadeState(), CanvasGroupObserver::FadeState::None);
}

TEST_F(Fader, AtTimeScaleZeroOnlyAFadeOnRealTimeMoves) {
    Engine::Time::SetTimeScale(0);
    fader->Play(false, 0.5f, false, count);
    // More frames than the fade would need, yet alpha stays at its starting 0, because game time
    // stands still.
    h.Step(40);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(finished, 0);
    // Replaces the stalled fade, whose callback is dropped: finished ends at 1 and not 2.
    fader->Play(false, 0.5f, true, count);
    h.Step(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(finished, 1);
    // The time scale is a global setting and not part of the group, so it is put back by hand.
    Engine::Time::SetTimeScale(1);
}

TEST_F(Fader, NoLengthEndsAtTheFirstStepAndARestartOrAChainedFadeRuns) {
    // A length of 0 is allowed: the fade jumps to its end value at the next step and still calls
    // back once.
    fader->Play(false, 0, true, count);
    h.Step();
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(finished, 1);

    // A Play during a fade starts over from the new direction's start; a
    // fade started from the end callback runs.
    fader->Play(false, 1, true, nullptr);
    h.Step(30);
    // Interrupts a one-second fade in at its half. The callback starts another fade, which must
    // survive the end of the one that called it, so the ending fade may not clear its state after
    // the call.
    fader->Play(true, 0.25f, true, [this] {
        ++finished;
        fader->Play(false, 0.25f, true, count);
    });
    // Checked before any step: Play itself moves alpha from about 0.5 to the new start of 1.
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // 0.25 seconds are 15 frames, so the first fade ends here and raises finished from 1 to 2; the
    // chained one needs the next 15 and raises it to 3.
    h.Step(15);
    EXPECT_EQ(finished, 2);
    h.Step(15);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(finished, 3);
}

TEST_F(Helpers, ImageBaseTakesASpriteOfALoadedSheetOrWarnsAndKeepsItsOwn) {
    auto* resources = Client::Framework::Core::ResourceManager::Instance();
    // CreateImage finds sprites only in sheets loaded beforehand, so this has to come first.
    resources->LoadSpriteSheets({"Sprites/Ui"});
    auto* element = Engine::GameObject::Create<Engine::RectTransform>("Icon")->AddComponent<Engine::Image>();
    auto* behaviour = element->GetGameObject()->AddComponent<UI::ImageBehaviour>();
    behaviour->CreateImage("Sprites/Ui", "coin");
    ASSERT_TRUE(element->GetSprite());
    EXPECT_EQ(element->GetSprite()->name, "coin");
    // An unknown sprite in a loaded sheet and a sheet that was not loaded end alike: a warning
    // naming both, and the image keeps "coin".
    behaviour->CreateImage("Sprites/Ui", "nothing");
    behaviour->CreateImage("Sprites/Elsewhere", "coin");
    EXPECT_EQ(element->GetSprite()->name, "coin");
    EXPECT_TRUE(log.Contains("SpriteSheet[Sprites/Ui]もしくはその中の[nothing]がありません"));
    EXPECT_TRUE(log.Contains("SpriteSheet[Sprites/Elsewhere]もしくはその中の[coin]がありません"));
}

TEST_F(Helpers, SpineRecorderKeepsWhatItWasGiven) {
    auto* spine = Engine::GameObject::Create("Chara")->AddComponent<SpineObserver>();
    int completed = 0;
    spine->Play("idle", true, [&] { ++completed; });
    spine->Play("walk", true, nullptr);   // none keeps the callback
    // Called by hand, as no frame is stepped here. The second Play passed nullptr, so the callback
    // of the first one is still stored and counts once.
    spine->onAnimationCompleted();
    EXPECT_EQ(completed, 1);
    auto hat = std::make_shared<Engine::Sprite>();
    spine->ReplaceSprite("head", std::make_shared<Engine::Sprite>());
    // The same slot again replaces the earlier sprite, so the list keeps one entry, and it holds
    // the hat.
    spine->ReplaceSprite("head", hat);
    spine->SetSkin("red");
    EXPECT_EQ(spine->attachSpriteList.size(), 1u);
    EXPECT_EQ(spine->attachSpriteList.at("head"), hat);
    EXPECT_EQ(spine->currentSkinName, "red");
}

}  // namespace
}  // namespace ObserversTest
