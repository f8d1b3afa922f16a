// Effects from numbered sprites, the sprite bases and the animation table.
#include "Client/Framework/Observers/EffectObserver.h"
#include "tests/spriteanim/spriteanim_fixture.h"

namespace SpriteAnimTest {

using Client::Framework::Observerss::EffectObserver;
using Client::Framework::Observerss::ModelBehaviour;
using Client::Framework::Observerss::SpriteBehaviour;
using FlipType = EffectObserver::FlipType;

namespace {

// The observer joins the object that already holds the animation, so tests can drive the effect
// and read the result from the animation beside it.
EffectObserver* Effect(SpriteAnimation* animation) { return animation->GetGameObject()->AddComponent<EffectObserver>(); }

}  // namespace

TEST_F(SpriteAnimFixture, EffectRegistersItsAnimationsByFlipType) {
    struct Variant {
        std::string name;
        bool flipX, flipY;
    };
    struct Case {
        FlipType type;
        std::vector<Variant> variants;
    };
    // SpriteAnimation keeps the plain key, SpriteFlipAnimation adds L and R, SpriteDirAnimation
    // adds U and D as well. The 7 is outside the enum: it registers nothing, although the key is
    // still kept.
    const Case cases[] = {
        {FlipType::SpriteAnimation, {{"hit", false, false}}},
        {FlipType::SpriteFlipAnimation, {{"hitL", false, false}, {"hitR", true, false}}},
        {FlipType::SpriteDirAnimation, {{"hitL", false, true}, {"hitR", true, false}, {"hitU", true, true}, {"hitD", true, false}}},
        {static_cast<FlipType>(7), {}},
    };
    for (const Case& c : cases) {
        // The table is shared by the whole process and keeps the first entry of a key. Without
        // clearing, "hitL" of the flip case would remain for the direction case, and the sizes
        // would be wrong.
        SpriteAnimation::ClearSpriteCache();
        EffectObserver* effect = Effect(Animation());
        effect->CreateSpriteAnimation("hit", 0.05f, kEffectSheet, "hit_{0}", 8, c.type);
        EXPECT_EQ(effect->key, "hit");
        // The size check catches extra entries, which the loop over the expected names would miss.
        EXPECT_EQ(SpriteAnimation::animationDict().size(), c.variants.size()) << static_cast<int>(c.type);
        for (const Variant& v : c.variants) {
            ASSERT_TRUE(SpriteAnimation::animationDict().contains(v.name)) << v.name;
            const Model& model = *SpriteAnimation::animationDict().at(v.name);
            EXPECT_EQ(model.playType, PlayType::Once);
            EXPECT_FLOAT_EQ(model.interval, 0.05f);
            EXPECT_EQ(model.spriteNameList, Hits(8));
            // The two flags are sampled at opposite ends of the eight frames, the last for X and
            // the first for Y.
            EXPECT_EQ(model.FlipX(7), v.flipX) << v.name;
            EXPECT_EQ(model.FlipY(0), v.flipY) << v.name;
        }
    }
    // No frames: nothing registered, nothing kept.
    SpriteAnimation::ClearSpriteCache();
    EffectObserver* none = Effect(Animation("None"));
    // A count of zero or less returns without effect: the table stays empty and so does the key.
    for (int count : {0, -3}) none->CreateSpriteAnimation("none", 0.05f, kEffectSheet, "hit_{0}", count, FlipType::SpriteAnimation);
    EXPECT_TRUE(SpriteAnimation::animationDict().empty());
    EXPECT_EQ(none->key, "");
}

TEST_F(SpriteAnimFixture, EffectPlaysTheDirectionsVariantAndDeactivatesAtItsEnd) {
    SpriteAnimation* animation = Animation();
    EffectObserver* effect = Effect(animation);
    effect->CreateSpriteAnimation("hit", 0.1f, kEffectSheet, "hit_{0}", 3, FlipType::SpriteDirAnimation);
    // Under this flip type code 2 picks "hitD" and code 1 "hitR", as below. "hitD" is mirrored in
    // X, which appears as a negative x scale.
    effect->Play(2, nullptr);
    EXPECT_TRUE(log.Contains("Effect:hitD"));
    EXPECT_EQ(animation->currentMotionKey, "hitD");
    EXPECT_EQ(Shown(animation), "hit_0");
    EXPECT_LT(animation->GetTransform()->LocalScale().x, 0);   // mirrored horizontally
    EXPECT_GT(animation->GetTransform()->LocalScale().y, 0);
    h.SetFrameTime(0.1f);
    // The observer is updated by hand after each frame step. Two intervals of 0.1 s lead from
    // hit_0 to hit_2, the last of three frames.
    for (int i = 0; i < 2; ++i) {
        h.Step();
        effect->OnUpdate();
    }
    EXPECT_EQ(Shown(animation), "hit_2");
    EXPECT_TRUE(animation->GetGameObject()->ActiveSelf());
    h.Step();
    // The third interval ends the Once animation. Without a callback passed to Play, the end
    // deactivates the object, while the last sprite stays on it.
    effect->OnUpdate();
    EXPECT_FALSE(animation->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Shown(animation), "hit_2");

    // With a callback of its own the object stays; other codes play the key alone.
    animation->GetGameObject()->SetActive(true);
    int ended = 0;
    // A callback given to Play takes the place of the deactivation and runs once at the end.
    effect->Play(1, [&] { ++ended; });
    EXPECT_EQ(animation->currentMotionKey, "hitR");
    // Stepped on the animation itself this time: hit_1, hit_2, then the end.
    for (int i = 0; i < 3; ++i) animation->OnUpdate(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(animation->GetGameObject()->ActiveSelf());
    log.Clear();
    // 9 matches no direction, so the bare key is asked for. Only the suffixed names were
    // registered, so the request is logged but the animation stays on "hitR".
    effect->Play(9, nullptr);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "Effect:hit");
    EXPECT_EQ(animation->currentMotionKey, "hitR");   // no animation "hit" under this set-up
}

TEST_F(SpriteAnimFixture, SpriteBasesSetSpriteColourAndScale) {
    auto* go = Engine::GameObject::Create("Sprite");
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    auto* sprite = go->AddComponent<SpriteBehaviour>();
    sprite->CreateSprite(kEffectSheet, "arrow_1");
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->name, "arrow_1");
    // SpriteBehaviour reports a missing sprite and keeps the old one. ModelBehaviour, further
    // down, assigns null and logs nothing.
    sprite->CreateSprite(kEffectSheet, "arrow_9");
    EXPECT_TRUE(log.Contains("SpriteSheet[Sprites/Effect]もしくはその中の[arrow_9]がありません"));
    EXPECT_EQ(renderer->sprite->name, "arrow_1");   // kept
    sprite->SetColor(Engine::Color::Red);
    EXPECT_EQ(sprite->GetColor(), Engine::Color::Red);
    EXPECT_EQ(renderer->color, Engine::Color::Red);
    sprite->SetPosition(1, 2, 3);
    EXPECT_EQ(sprite->GetPosition(), (Engine::Vector3{1, 2, 3}));
    sprite->SetScale(3);
    // SpriteBehaviour scales x and y and leaves z at 1; ModelBehaviour scales all three axes.
    EXPECT_EQ(go->GetTransform()->LocalScale(), (Engine::Vector3{3, 3, 1}));

    auto* modelObject = Engine::GameObject::Create("Model");
    auto* modelRenderer = modelObject->AddComponent<Engine::SpriteRenderer>();
    auto* model = modelObject->AddComponent<ModelBehaviour>();
    model->CreateSprite(kEffectSheet, "hit_2");
    EXPECT_EQ(modelRenderer->sprite->name, "hit_2");
    log.Clear();
    model->CreateSprite(kEffectSheet, "hit_9");
    EXPECT_EQ(modelRenderer->sprite, nullptr);   // whatever the sheet answers
    EXPECT_TRUE(log.Lines().empty());
    model->SetScale(3);
    EXPECT_EQ(modelObject->GetTransform()->LocalScale(), (Engine::Vector3{3, 3, 3}));
    model->SelfDestroy();
    // Destruction takes effect with the frame step, so the object is looked up after it.
    h.Step();
    EXPECT_EQ(Engine::GameObject::Find("Model"), nullptr);
}

TEST(SpriteAnimationMaster, StoresByKeyAndAnswersNullForAMissingKey) {
    Engine::LogCapture log;
    Client::Framework::Dao::Model::SpriteAnimationMaster master;
    master.AddModel("walk", std::make_shared<Model>("walk", 0.1f, PlayType::Loop, true, false, std::vector<std::string>{"a", "b"}));
    // The later model wins here, unlike in SpriteAnimation's own table, where the first
    // registration of a key stays.
    master.AddModel("walk", std::make_shared<Model>("walk", 0.2f, PlayType::Once, false, false, std::vector<std::string>{"c"}));
    ASSERT_NE(master.GetModel("walk"), nullptr);
    EXPECT_FLOAT_EQ(master.GetModel("walk")->interval, 0.2f);   // replaced
    // A missing key gives null plus a log line, so callers have to check the result.
    EXPECT_EQ(master.GetModel("run"), nullptr);
    EXPECT_TRUE(log.Contains("SpriteAnimationMaster: no animation [run]"));
    // This constructor takes one flag per axis and spreads it over the frames: three names give
    // three entries in each list.
    const Model both("x", 0.1f, PlayType::Loop, true, false, {"a", "b", "c"});
    EXPECT_EQ(both.flipXList, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(both.flipYList, (std::vector<bool>{false, false, false}));
}

}  // namespace SpriteAnimTest
