// The coin burst on fixed frames with a seeded random: timings of the groups
// and callbacks, the look of one coin over its flight, its path's middle
// point, the pool, and the burst's end with its scene.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Client/Framework/Observers/CoinEffectGenerater.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Scenes/ResultWidgets.h"
#include "tests/widgets/widgets_fixture.h"

namespace WidgetsTest {
namespace {

using Client::Framework::Observerss::CoinEffectGenerater;
using Client::Framework::Observerss::CoinEffectGeneraterUGUI;
using Client::Framework::Pools::ObjectPool;

// The checks count in frames of this length, so it must equal the step of the harness.
constexpr float kFrame = 1.0f / 60;
constexpr float kMove = 1.2f;
constexpr float kInterval = 0.05f;

struct Event {
    std::string what;
    float at;   // seconds since the burst was made
};

class CoinBurst : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        // A fixed seed makes the scatter of the coins the same on every run.
        Engine::Random::InitState(20240101);
        from = Client::Scenes::Box("From", canvas, {90, 100, 60, 60});
        to = Client::Scenes::Box("To", canvas, {490, 1000, 60, 60});
        coin = Engine::Templates::Find(Client::Scenes::kCoinTemplate);
        ASSERT_TRUE(coin);
    }
    // Starts a burst and logs its callbacks with the time since this call. The start time is read
    // from `made` when a callback fires, so a second burst must wait until the first is over or
    // the first one's times come out wrong. Events pile up until a test clears them.
    void Burst(int count, float delay, Engine::RectTransform* end = nullptr) {
        made = Engine::Time::TimeSinceStart();
        auto note = [this](const char* what) {
            // Keeps the pointer, not a copy of the text, which holds because the names passed in
            // are string literals.
            return [this, what] { events.push_back({what, Engine::Time::TimeSinceStart() - made}); };
        };
        CoinEffectGeneraterUGUI::Create(coin, canvas, from.Get(), end ? end : to.Get(), count, 50, kInterval, kMove,
                                        delay, note("start"), note("goal"), note("finish"));
    }
    std::vector<float> Times(const std::string& what) const {
        std::vector<float> times;
        for (const Event& e : events)
            if (e.what == what) times.push_back(e.at);
        return times;
    }
    // The coins under the canvas (in flight).
    std::vector<Engine::GameObject*> Flying() const {
        // Coins back in the pool hang under the pool's object, so active "Coin" children of the
        // canvas are the ones in use.
        std::vector<Engine::GameObject*> coins;
        for (const auto& child : canvas->GetGameObject()->Children())
            if (child->Name() == "Coin" && child->ActiveSelf()) coins.push_back(child.get());
        return coins;
    }
    // Counts the copies waiting for reuse; one that is taken out leaves the pool's children.
    static std::size_t PoolSize() { return ObjectPool::Instance()->GetGameObject()->Children().size(); }
    // Coins are children of the canvas, so a marker's world position has to be brought into canvas
    // space before it is compared with a coin's local one.
    Engine::Vector3 Local(const Engine::RectTransform* r) const { return canvas->InverseTransformPoint(r->Position()); }

    Engine::Ref<Engine::RectTransform> from, to;
    std::shared_ptr<const Engine::ObjectTemplate> coin;
    std::vector<Event> events;
    float made = 0;
};

// t lies in the frame that reaches `expected` (or within `slack` after).
::testing::AssertionResult AtFrameOf(float t, float expected, float slack = kFrame) {
    // Callbacks fire on frames, so a time may be up to one frame late but not early. For 0.05 s
    // this takes 0.049 to about 0.068; the 1e-3 covers float rounding.
    if (t >= expected - 1e-3f && t <= expected + slack + 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << t << " is not at " << expected;
}

TEST_F(CoinBurst, OneCoinArrivesAndFinishesAfterItsDelayAndFlight) {
    Burst(1, 0.5f);
    h.StepSeconds(2.0f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].what, "start");
    EXPECT_TRUE(AtFrameOf(events[0].at, 0.5f));
    EXPECT_EQ(events[1].what, "goal");
    EXPECT_TRUE(AtFrameOf(events[1].at, 0.5f + kMove));
    EXPECT_EQ(events[2].what, "finish");
    EXPECT_EQ(events[2].at, events[1].at);
}

TEST_F(CoinBurst, CoinsLeaveInFifthsAGroupAtATime) {
    struct Case {
        int count, groups;
    };
    // A group has count / 5 coins, rounded down, but at least one. So 2 and 4 coins leave one by
    // one, 10 go in five pairs, and 12 also go in pairs, which makes six groups.
    for (const Case c : {Case{2, 2}, Case{4, 4}, Case{10, 5}, Case{12, 6}}) {
        SCOPED_TRACE(::testing::Message() << c.count << " coins");
        events.clear();
        Burst(c.count, 0);
        // Long enough for the last group to land: for 12 coins this is 2.0 s, and the last flight
        // ends at 5 x 0.05 + 1.2 = 1.45 s.
        h.StepSeconds(kMove + 0.1f * static_cast<float>(c.groups) + 0.2f);
        const std::vector<float> starts = Times("start");
        ASSERT_EQ(starts.size(), static_cast<std::size_t>(c.count));   // once per coin
        std::set<int> groupFrames;
        // Rounding to frame numbers puts the coins of one group into one entry; groups are 0.05 s,
        // three frames, apart.
        for (float t : starts) groupFrames.insert(static_cast<int>(std::lround(t / kFrame)));
        ASSERT_EQ(groupFrames.size(), static_cast<std::size_t>(c.groups));
        for (std::size_t g = 0; g < starts.size(); ++g) {
            // Coin 5 of 12 is in group 5 / 2 = 2 and leaves at 0.1 s.
            const int group = static_cast<int>(g) / std::max(c.count / 5, 1);
            EXPECT_TRUE(AtFrameOf(starts[g], kInterval * static_cast<float>(group))) << "coin " << g;
        }
        EXPECT_EQ(Times("goal").size(), static_cast<std::size_t>(c.count));
        ASSERT_EQ(Times("finish").size(), 1u);
        EXPECT_EQ(events.back().what, "finish");
        EXPECT_EQ(events[events.size() - 2].what, "goal");
        EXPECT_EQ(Times("finish")[0], Times("goal").back());
        EXPECT_TRUE(AtFrameOf(Times("finish")[0], kInterval * static_cast<float>(c.groups - 1) + kMove));
    }
}

TEST_F(CoinBurst, ACoinShowsGrowsShrinksAndGoesBackToThePool) {
    Burst(1, 0);
    ASSERT_EQ(Flying().size(), 1u);
    // Held through the whole flight. The coin is switched off and handed back rather than
    // destroyed, so the pointer can still be used after the loop.
    Engine::GameObject* c = Flying()[0];
    auto* image = c->GetComponent<Engine::Image>();
    Engine::Transform* t = c->GetTransform();
    EXPECT_TRUE(Near(t->LocalScale(), Engine::Vector3::One() * 0.2f));
    EXPECT_EQ(image->GetColor().a, 0);
    EXPECT_TRUE(Near(t->LocalPosition(), Local(from.Get()), 1e-3f));

    // -1 stands for "not seen yet"; each of these keeps the first time its condition holds.
    float shown = -1, grown = -1, shrunk = -1, away = -1;
    while (Engine::Time::TimeSinceStart() - made < 1.5f) {
        h.Step();
        const float now = Engine::Time::TimeSinceStart() - made;
        if (shown < 0 && image->GetColor().a == 1) shown = now;
        if (shown < 0) {
            EXPECT_NEAR(t->LocalScale().x, 0.2f, 1e-5f);
        }
        if (grown < 0 && std::abs(t->LocalScale().x - 0.8f) < 1e-5f) grown = now;
        // The full size is reached at 0.04 + 0.24 = 0.28 s and held until 0.04 + 1.08 = 1.12 s.
        // From there the coin shrinks to 0.5 by 1.24 s.
        if (grown > 0 && now < 0.04f + 0.9f * kMove - 1e-3f) {
            EXPECT_NEAR(t->LocalScale().x, 0.8f, 1e-5f);   // held
        }
        if (shrunk < 0 && std::abs(t->LocalScale().x - 0.5f) < 1e-5f) shrunk = now;
        if (away < 0 && !c->ActiveSelf()) away = now;
    }
    EXPECT_TRUE(AtFrameOf(shown, 0.04f));
    EXPECT_TRUE(AtFrameOf(grown, 0.04f + 0.2f * kMove));
    EXPECT_TRUE(AtFrameOf(shrunk, 0.04f + kMove));
    EXPECT_TRUE(AtFrameOf(away, 0.04f + kMove));
    // The goal is reported at 1.2 s, a little before the coin leaves the canvas at 1.24 s, because
    // the look starts 0.04 s behind the flight's clock.
    EXPECT_TRUE(AtFrameOf(Times("goal")[0], kMove));
    EXPECT_EQ(t->Parent(), ObjectPool::Instance()->GetTransform());
}

TEST_F(CoinBurst, TwoCoinsFlyStraightAndASecondBurstReusesThePool) {
    Burst(2, 0);
    const Engine::Vector3 a = Local(from.Get()), b = Local(to.Get());
    const Engine::Vector3 along = (b - a).Normalized();
    // 90 frames are 1.5 s. The second coin leaves at 0.05 s and is gone by about 1.29 s.
    for (int i = 0; i < 90; ++i) {
        h.Step();
        for (Engine::GameObject* c : Flying()) {
            const Engine::Vector3 off = c->GetTransform()->LocalPosition() - a;
            // Takes away the part of the offset that lies along the way; what remains is the
            // distance from the straight line.
            const Engine::Vector3 across = off - along * Engine::Vector3::Dot(off, along);
            EXPECT_LT(across.Magnitude(), 0.01f);
        }
    }
    EXPECT_EQ(Times("goal").size(), 2u);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(PoolSize(), 2u);

    Burst(2, 0);
    EXPECT_EQ(Flying().size(), 2u);
    EXPECT_EQ(PoolSize(), 0u);   // both copies taken again, none made
    h.StepSeconds(kMove + 0.2f);
    EXPECT_EQ(PoolSize(), 2u);
}

TEST_F(CoinBurst, NoCoinsForNoCountAndCoinsOnTheSpotForTheSamePlace) {
    // Without coins none of the callbacks run, not even "finish", so a caller can't count on it
    // for such a count.
    for (int count : {0, -3}) Burst(count, 0);
    h.Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(PoolSize(), 0u);

    // Start and end are the same, so there is no direction to scatter around, even though three
    // coins would otherwise spread.
    Burst(3, 0, from.Get());
    const Engine::Vector3 spot = Local(from.Get());
    // The time limit ends the loop if "finish" never comes, and the count of goals below then
    // fails.
    while (Times("finish").empty() && Engine::Time::TimeSinceStart() - made < 2) {
        h.Step();
        for (Engine::GameObject* c : Flying()) {
            const Engine::Vector3 p = c->GetTransform()->LocalPosition();
            ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
            EXPECT_TRUE(Near(p, spot, 1e-3f));
        }
    }
    ASSERT_EQ(Times("goal").size(), 3u);
    EXPECT_TRUE(AtFrameOf(Times("goal")[0], kMove));
}

TEST_F(CoinBurst, MiddlePointsLieBetweenAFifthAndHalfWayWithinTheScatter) {
    // The way is 500 long with the direction (0.6, 0.8), which keeps the numbers below easy to
    // follow.
    const Engine::Vector3 start{10, 20, 0}, d{300, 400, 0};
    const Engine::Vector3 unit = d.Normalized();
    for (int count : {1, 2, 3, 12}) {
        bool left = false, right = false;
        for (int i = 0; i < 300; ++i) {
            const Engine::Vector3 off = CoinEffectGenerater::MiddlePoint(start, d, count, 50) - start;
            // The share of the way covered: an offset of (60, 80) gives 100 / 500 = 0.2, the
            // lowest allowed.
            const float f = Engine::Vector3::Dot(off, unit) / d.Magnitude();
            // The 2D cross product gives the signed distance from the way: for (-40, 30) it is 0.6
            // x 30 + 0.8 x 40 = 50, the edge of the scatter.
            const float across = unit.x * off.y - unit.y * off.x;   // + to the left of the way
            EXPECT_GE(f, 0.2f - 1e-4f) << count;
            EXPECT_LE(f, 0.5f + 1e-4f) << count;
            EXPECT_LE(std::abs(across), 50 + 1e-3f) << count;
            if (count <= 2) {
                EXPECT_NEAR(across, 0, 1e-3f) << count;
            }
            left = left || across > 1;
            right = right || across < -1;
        }
        // Checks both ways round: three or more coins must land on both sides within the 300
        // draws, one or two on neither.
        EXPECT_EQ(left && right, count > 2) << count;   // both sides, once scattered
    }
    // No way to go: the start itself, no NaN.
    EXPECT_TRUE(Near(CoinEffectGenerater::MiddlePoint(start, {}, 12, 50), start));
}

TEST_F(CoinBurst, TheBurstEndsQuietlyWithItsScene) {
    Burst(12, 0);
    h.StepSeconds(0.6f);
    // At 0.6 s the six groups have left, the last at 0.25 s, and none has arrived, so the count
    // holds the twelve starts.
    const std::size_t before = events.size();
    Engine::Destroy(canvas->GetGameObject());   // the coins and their parent go
    // Long past the 1.45 s at which the burst would have finished. Neither the goals nor "finish"
    // may come once the canvas is gone.
    h.StepSeconds(2);
    EXPECT_EQ(events.size(), before);
    EXPECT_TRUE(Times("finish").empty());
}

}  // namespace
}  // namespace WidgetsTest
