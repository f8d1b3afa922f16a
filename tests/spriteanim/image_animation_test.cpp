// Flip-books on UI images: the owner-stepped ImageAnimation and the
// self-running ImageAnimationLight.
#include "Client/Framework/Observers/UI/ImageAnimation.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/spriteanim/spriteanim_fixture.h"

namespace SpriteAnimTest {

using Client::Framework::Observerss::UI::ImageAnimation;
using Client::Framework::Observerss::UI::ImageAnimationLight;

namespace {

// The object is created with a RectTransform, as a UI image needs, and callers reach it again
// through GetGameObject.
Engine::Image* ImageObject(const std::string& name = "Image") {
    return Engine::GameObject::Create<Engine::RectTransform>(name)->AddComponent<Engine::Image>();
}

// An image without a sprite gives an empty name, so tests can compare without a null check.
std::string ShownOn(const Engine::Image* image) { return image->GetSprite() ? image->GetSprite()->name : ""; }

}  // namespace

TEST_F(SpriteAnimFixture, ImageAnimationMovesOneFramePerStepAndDropsTheRest) {
    struct Case {
        PlayType type;
        std::vector<float> steps;
        std::vector<int> frames;
    };
    // With Return the end frames show for two steps at each turn: ten tenths of a second over four
    // frames give 1, 2, 3, 3, 2, 1, 0, 0, 1, 2.
    const std::vector<float> tenths(10, 0.1f);
    const Case cases[] = {
        // 0.25 s moves one frame and drops the rest: 0.05 s later nothing moves.
        {PlayType::Loop, {0.25f, 0.05f, 0.05f, 0.1f, 0.1f, 0.1f}, {1, 1, 2, 3, 0, 1}},
        {PlayType::Return, tenths, {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
        {PlayType::Once, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        Engine::Image* image = ImageObject();
        auto* animation = image->GetGameObject()->AddComponent<ImageAnimation>();
        animation->SetSpriteSheetFile(kEffectSheet);
        animation->SetAnimation("hit", Frames(c.type, 4));
        animation->Play("hit");
        EXPECT_EQ(ShownOn(image), "hit_0");
        std::vector<int> frames;
        for (float step : c.steps) {
            animation->OnUpdate(step);
            frames.push_back(animation->currentFrame);
            // The sprite is compared after each step, so a frame counter that moves without the
            // image following is caught.
            EXPECT_EQ(ShownOn(image), "hit_" + std::to_string(animation->currentFrame));
        }
        EXPECT_EQ(frames, c.frames) << static_cast<int>(c.type);
        // Once reaches frame 3 on its third step and ends on the fourth, which clears the model.
        // The fifth step then finds nothing to move, and frame 3 stays.
        EXPECT_EQ(animation->currentAnimationModel == nullptr, c.type == PlayType::Once);
    }
}

TEST_F(SpriteAnimFixture, ImageAnimationIgnoresUnknownAndEmptyAnimations) {
    Engine::Image* image = ImageObject();
    auto* animation = image->GetGameObject()->AddComponent<ImageAnimation>();
    animation->SetSpriteSheetFile(kEffectSheet);
    animation->SetAnimation("arrow", std::make_shared<Model>("arrow", 0.1f, PlayType::Loop, false, false,
                                                             std::vector<std::string>{"arrow_0", "arrow_9"}));
    animation->SetAnimation("empty", std::make_shared<Model>("empty", 0.1f, PlayType::Loop, false, false, std::vector<std::string>{}));
    // Neither a model without frames nor an unknown key may become current, whichever Play
    // overload is used.
    animation->Play("empty", [] {});
    animation->Play("none", [] {}, [] {});
    EXPECT_EQ(animation->currentAnimationModel, nullptr);
    animation->Play("arrow");
    // A frame the sheet lacks: logged once, the image keeps what it shows.
    for (int i = 0; i < 3; ++i) animation->OnUpdate(0.1f);
    // The steps go to frame 1, back to 0 and to 1 again. "arrow_9" is thus asked for twice but
    // logged once, and arrow_0 remains on the image.
    EXPECT_EQ(ShownOn(image), "arrow_0");
    EXPECT_EQ(log.Count("SpriteSheet[Sprites/Effect]もしくはその中の[arrow_9]がありません"), 1);
    // The table is this animation's own.
    auto* other = ImageObject("Other")->GetGameObject()->AddComponent<ImageAnimation>();
    // Unlike SpriteAnimation, whose table serves the whole process, a second ImageAnimation does
    // not know "arrow".
    other->Play("arrow");
    EXPECT_EQ(other->currentAnimationModel, nullptr);
}

TEST_F(SpriteAnimFixture, ImageAnimationLightShowsTheListFromItsSecondSprite) {
    const auto sheet = ResourceManager::Instance()->GetAll<Engine::Sprite>(kEffectSheet);
    // The sheet is dereferenced below, so a missing one must stop the test here.
    ASSERT_NE(sheet, nullptr);
    struct Case {
        bool loop;
        std::vector<std::string> shown;   // after each of six steps of the interval
        bool playingAtEnd;
    };
    // The first change already shows index 1. Without loop the list ends on hit_2 and playing
    // turns false; with loop the third step wraps to hit_0.
    const Case cases[] = {
        {false, {"hit_1", "hit_2", "hit_2", "hit_2", "hit_2", "hit_2"}, false},
        {true, {"hit_1", "hit_2", "hit_0", "hit_1", "hit_2", "hit_0"}, true},
    };
    // One frame lasts exactly one interval, so each step can move the list by one sprite.
    h.SetFrameTime(0.1f);
    for (const Case& c : cases) {
        Engine::Image* image = ImageObject();
        auto* light = image->GetGameObject()->AddComponent<ImageAnimationLight>();
        // The fields are filled in before the first frame step, because the component starts by
        // itself unless autoAnimation is off.
        light->spriteList = {(*sheet)[0], (*sheet)[1], (*sheet)[2]};
        light->interval = 0.1f;
        light->loop = c.loop;
        std::vector<std::string> shown;
        for (int i = 0; i < 6; ++i) {
            h.Step();
            shown.push_back(ShownOn(image));
        }
        EXPECT_EQ(shown, c.shown) << c.loop;
        EXPECT_EQ(light->playing, c.playingAtEnd);
        // Removed before the next case, so that a looping animation does not run on beside it.
        Engine::Destroy(image->GetGameObject());
    }
    // Without autoAnimation it waits for Play; an empty list does nothing.
    Engine::Image* image = ImageObject("Waiting");
    auto* light = image->GetGameObject()->AddComponent<ImageAnimationLight>();
    light->autoAnimation = false;
    light->interval = 0.1f;
    h.Step(3);
    EXPECT_FALSE(light->playing);
    // The sprite list is still empty here, so even an explicit Play must leave the image without a
    // sprite and the frame at 0.
    light->Play();
    h.Step(3);
    EXPECT_EQ(ShownOn(image), "");
    EXPECT_EQ(light->currentFrame, 0);
}

}  // namespace SpriteAnimTest
