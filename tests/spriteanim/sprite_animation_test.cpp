// Stepping a sprite animation: frames by play type, speed, blending, sheets
// and names, mirrors.
#include <cmath>
#include <limits>

#include "tests/spriteanim/spriteanim_fixture.h"

namespace SpriteAnimTest {

TEST_F(SpriteAnimFixture, StepsFramesByPlayType) {
    struct Case {
        PlayType type;
        std::vector<float> steps;
        std::vector<int> frames;   // after each step
    };
    const std::vector<float> tenths(10, 0.1f);
    // In the first case 0.25 s moves two frames and keeps 0.05 s. Adding 0.06 gives 0.11, one more
    // frame, and the two tenths after it wrap to 0 and then move to 1. In the last case 0.05 and
    // 0.04 stay below the interval, and 0.02 brings the sum to 0.11.
    const Case cases[] = {
        // A long step moves several frames and keeps the rest of the time.
        {PlayType::Loop, {0.25f, 0.06f, 0.1f, 0.1f}, {2, 3, 0, 1}},
        {PlayType::Return, tenths, {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}},
        {PlayType::Once, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 3, 3}},
        // Less than an interval moves nothing.
        {PlayType::Loop, {0.05f, 0.04f, 0.02f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SpriteAnimation* animation = Animation();
        int finished = 0;
        animation->onFinished = [&] { ++finished; };
        animation->SetAnimation("frames", Frames(c.type, 4));
        animation->Play("frames", 1, false);
        EXPECT_EQ(Shown(animation), "hit_0");
        std::vector<int> frames;
        for (float step : c.steps) {
            animation->OnUpdate(step);
            frames.push_back(animation->currentFrame);
            EXPECT_EQ(Shown(animation), "hit_" + std::to_string(animation->currentFrame));
        }
        EXPECT_EQ(frames, c.frames) << static_cast<int>(c.type);
        // Once is stepped again after its end, and the callback must still have run a single time.
        EXPECT_EQ(finished, c.type == PlayType::Once ? 1 : 0);
        EXPECT_EQ(animation->playing, c.type != PlayType::Once);
        // All cases use the key "frames", and the shared table keeps the first model of a key.
        // Without this the later cases would replay the first Loop model.
        SpriteAnimation::ClearSpriteCache();
        Engine::Destroy(animation->GetGameObject());
    }
}

TEST_F(SpriteAnimFixture, KeepsTheRestOfALongStep) {
    SpriteAnimation* animation = Animation();
    animation->SetAnimation("loop", Frames(PlayType::Loop, 4));
    animation->Play("loop", 1, false);
    animation->OnUpdate(0.25f);
    EXPECT_EQ(animation->currentFrame, 2);
    // The interval field holds the time left over since the last frame change, not the length of a
    // frame: 0.25 less two frames of 0.1.
    EXPECT_NEAR(animation->interval, 0.05f, 1e-5f);
    // A step after a long pause: found by division, the frame saturates.
    animation->OnUpdate(1e9f);
    // 1e9 s at 0.1 s a frame are 1e10 frames, more than a 32-bit int holds and too many to walk
    // through one by one.
    EXPECT_EQ(animation->currentFrame, 0);
    animation->SetAnimation("back", Frames(PlayType::Return, 4));
    animation->Play("back", 1, false);
    animation->OnUpdate(1e9f);
    EXPECT_EQ(animation->currentFrame, 3);
    // Return comes out of the same huge step on its last frame with the direction already turned,
    // so it would go on downwards.
    EXPECT_EQ(animation->currentIncrement, -1);
}

TEST_F(SpriteAnimFixture, AnIntervalOfZeroMovesOneFramePerStep) {
    SpriteAnimation* animation = Animation();
    animation->SetAnimation("zero", Frames(PlayType::Loop, 3, 0));
    animation->Play("zero", 1, false);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        // The first step passes no time at all and still moves a frame. The 0.5 s steps move one
        // frame too, so a zero interval neither divides by zero nor loops without end.
        animation->OnUpdate(i == 0 ? 0 : 0.5f);
        frames.push_back(animation->currentFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(SpriteAnimFixture, SpeedScalesTheIntervalAndAStoppedSpeedPauses) {
    SpriteAnimation* animation = Animation();
    animation->SetAnimation("loop", Frames(PlayType::Loop, 4));
    animation->Play("loop", 2, false);
    animation->OnUpdate(0.05f);
    EXPECT_EQ(animation->currentFrame, 1);   // twice as fast: 0.05 s a frame
    animation->SetAnimationSpeed(0);
    // Time passed while paused is not saved up: after these 0.5 s, 0.1 s at normal speed moves
    // exactly one frame.
    for (int i = 0; i < 5; ++i) animation->OnUpdate(0.1f);
    EXPECT_EQ(animation->currentFrame, 1);
    animation->SetAnimationSpeed(1);
    animation->OnUpdate(0.1f);
    EXPECT_EQ(animation->currentFrame, 2);
    // 0, below 0 and NaN pause as well, from Play or the setter.
    for (float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Play without blending goes back to frame 0, and a paused speed then holds it there even
        // for a full second.
        animation->Play("loop", speed, false);
        animation->OnUpdate(1);
        EXPECT_EQ(animation->currentFrame, 0) << speed;
        // Negative and NaN speeds are stored as 0. A stored NaN would fail this comparison, since
        // NaN equals nothing.
        EXPECT_EQ(animation->speedScale, 0) << speed;
        animation->SetAnimationSpeed(1);
        // The speed is first set to 1, so the check after it tests the setter and not what Play
        // left behind.
        animation->SetAnimationSpeed(speed);
        EXPECT_EQ(animation->speedScale, 0) << speed;
    }
    animation->Stop();
    // A new speed ends a pause but does not restart an animation that was stopped.
    animation->SetAnimationSpeed(1);
    animation->OnUpdate(1);
    EXPECT_EQ(animation->currentFrame, 0);   // stopped
}

TEST_F(SpriteAnimFixture, BlendCarriesTheFrameOverWhenTheNewAnimationHasIt) {
    SpriteAnimation* animation = Animation();
    animation->SetAnimation("six", Frames(PlayType::Loop, 6));
    animation->SetAnimation("three", Frames(PlayType::Loop, 3));
    animation->Play("six", 1, false);
    for (int i = 0; i < 5; ++i) animation->OnUpdate(0.1f);
    ASSERT_EQ(animation->currentFrame, 5);
    animation->Play("three", 1, true);
    // Frame 5 does not exist in an animation of three frames, so blending falls back to the start.
    EXPECT_EQ(animation->currentFrame, 0);
    animation->Play("six", 1, false);
    animation->OnUpdate(0.1f);
    animation->Play("three", 1, true);
    // Frame 1 exists in both animations, so this time it is carried over. Without blending it
    // would be 0 again.
    EXPECT_EQ(animation->currentFrame, 1);
    EXPECT_EQ(animation->currentMotionKey, "three");
    // Unknown keys and models without frames are ignored.
    animation->SetAnimation("empty", std::make_shared<Model>("empty", 0.1f, PlayType::Loop, false, false, std::vector<std::string>{}));
    animation->Play("empty", 1, false);
    animation->Play("none", 1, false);
    EXPECT_EQ(animation->currentMotionKey, "three");
    // The first registration of a key stays, process-wide.
    Animation("Other")->SetAnimation("three", Frames(PlayType::Once, 1));
    // The other object offered a model of one frame under the same key; the count of three shows
    // it was turned down.
    EXPECT_EQ(SpriteAnimation::animationDict().at("three")->FrameCount(), 3u);
}

TEST_F(SpriteAnimFixture, FramesMirrorThroughNegativeScale) {
    SpriteAnimation* animation = Animation();
    animation->SetScale(2);
    // Flag lists shorter than the names leave the last frames unmirrored.
    animation->SetAnimation("flips", std::make_shared<Model>("flips", 0.1f, PlayType::Loop, std::vector<bool>{true, false},
                                                             std::vector<bool>{false, true, true}, Hits(4)));
    animation->Play("flips", 1, false);
    // The base scale is (2, 2, 1), and a mirrored axis changes its sign. Frame 0 flips x and frame
    // 1 flips y. Frame 2 is past the end of the two x flags but still has a y flag, and frame 3
    // has neither.
    const Engine::Vector3 expected[4] = {{-2, 2, 1}, {2, -2, 1}, {2, -2, 1}, {2, 2, 1}};
    for (int frame = 0; frame < 4; ++frame) {
        // Checked before the step, so the scale set by Play for frame 0 is covered as well.
        EXPECT_EQ(animation->GetTransform()->LocalScale(), expected[frame]) << frame;
        animation->OnUpdate(0.1f);
    }
}

TEST_F(SpriteAnimFixture, NamesAreLookedUpInTheCurrentSheetOnly) {
    ResourceManager::Instance()->LoadSpriteSheets({"City/Sprites/rank0"});
    SpriteAnimation* effect = Animation();   // registers the effect sheet's twelve names
    effect->SetAnimation("hit", Frames(PlayType::Loop, 8));
    SpriteAnimation* rank = Animation("Rank");
    rank->SetSpriteSheet("City/Sprites/rank0");   // one sprite
    rank->SetAnimation("rank", std::make_shared<Model>("rank", 0.1f, PlayType::Loop, false, false,
                                                       std::vector<std::string>{"rank0", "hit_7"}));
    // "hit_7" does exist in the effect sheet, which another animation has registered, so a lookup
    // across all sheets would wrongly find it.
    rank->Play("rank", 1, false);
    EXPECT_EQ(Shown(rank), "rank0");
    rank->OnUpdate(0.1f);
    // "hit_7" belongs to another sheet: logged once, and the shown sprite stays.
    EXPECT_EQ(Shown(rank), "rank0");
    EXPECT_EQ(log.Count("SpriteSheet[City/Sprites/rank0] has no sprite [hit_7]"), 1);
    // Two frames on, the loop of two lands on "hit_7" again, and the log count must stay at one.
    rank->OnUpdate(0.2f);
    EXPECT_EQ(log.Count("has no sprite [hit_7]"), 1);
    EXPECT_EQ(SpriteAnimation::cachedSpriteHashNames().at("City/Sprites/rank0").size(), 1u);
    effect->Play("hit", 1, false);
    // 0.75 s at 0.1 s a frame is seven frames, from hit_0 to hit_7. The miss in the other sheet
    // has not spoiled the name for its own sheet.
    effect->OnUpdate(0.75f);
    EXPECT_EQ(Shown(effect), "hit_7");
}

TEST_F(SpriteAnimFixture, ASheetThatIsNotLoadedGivesNoSpritesUntilItIs) {
    SpriteAnimation* animation = Animation();
    animation->SetSpriteSheet("City/Sprites/rank1");
    EXPECT_TRUE(log.Contains("SpriteAnimation: SpriteSheet[City/Sprites/rank1] is not loaded"));
    EXPECT_TRUE(animation->cashedSprites.empty());
    animation->SetAnimation("rank", std::make_shared<Model>("rank", 0.1f, PlayType::Loop, false, false,
                                                            std::vector<std::string>{"rank1"}));
    // The animation may play without sprites: nothing is shown, and the model is kept for later.
    animation->Play("rank", 1, false);
    EXPECT_EQ(Shown(animation), "");
    ResourceManager::Instance()->LoadSpriteSheets({"City/Sprites/rank1"});
    // Setting the same sheet again after the load must look it up afresh, so the earlier miss may
    // not be remembered as an empty sheet. The model needs no second registration.
    animation->SetSpriteSheet("City/Sprites/rank1");
    animation->Play("rank", 1, false);
    EXPECT_EQ(Shown(animation), "rank1");
}

}  // namespace SpriteAnimTest
