// The analytics event logger: readiness, the app-open step, the game's
// events and what a late answer may touch.
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "Client/Framework/Analytics/FirebaseAnaliticsManager.h"
#include "Client/Framework/Core/AnalyticsEx.h"
#include "tests/services/services_fixture.h"

namespace ServicesTest {
namespace {

using Client::Framework::Analitics::FirebaseAnaliticsManager;
using Engine::AnalyticsReadiness;

// Start() only begins the readiness check. Nothing is completed until a test answers it through
// the fake service and steps a frame, which lets the tests look at the moments before, between and
// after. The counter belongs to the fixture, so it can be read even when the manager is gone.
class AnalyticsManagerTest : public ServicesFixture {
protected:
    FirebaseAnaliticsManager* Start() {
        FirebaseAnaliticsManager* manager = FirebaseAnaliticsManager::Instance();
        manager->Initialize([this] { ++completed; });
        return manager;
    }
    // The parameter named name of the event, as text.
    static std::string Param(const FakeAnalytics::Event& e, const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return p.ToString();
        // A missing parameter gives a text that matches no expected one and reads clearly in the
        // failure message.
        return "<none>";
    }
    int completed = 0;
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheAnswerAreDroppedThenAppOpenAndOnCompletedRunOnAFrameStep) {
    FirebaseAnaliticsManager* manager = Start();
    // The event is dropped, not queued: app_open is the only one recorded after the answer.
    manager->StageClear(1);   // before the answer, though the service will turn out usable
    ASSERT_TRUE(analytics->AnswerReadiness(AnalyticsReadiness::Available, true));
    EXPECT_EQ(completed, 0);   // only the frame step acts on the answer
    EXPECT_TRUE(analytics->events.empty());
    h.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager->step, FirebaseAnaliticsManager::Step::Initialized);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "app_open");
    // Further frames must not run the completion again.
    h.Step(3);
    EXPECT_EQ(completed, 1);

    // Had this call been accepted, a second check would have started and the count could have
    // reached 11.
    manager->Initialize([this] { completed += 10; });   // once answered: ignored
    EXPECT_EQ(analytics->ChecksStarted(), 1);
    h.Step();
    EXPECT_EQ(completed, 1);
}

TEST_F(AnalyticsManagerTest, AnUnavailableServiceDropsEveryEventButStillCompletes) {
    FirebaseAnaliticsManager* manager = Start();
    analytics->AnswerReadiness(AnalyticsReadiness::UnavailableOther);
    h.Step();
    // Completion means that the check is over, not that the service works, so a start-up waiting
    // for it is not held up.
    EXPECT_EQ(completed, 1);
    manager->StageClear(5);
    manager->SetCustomEvent("att", "1");
    manager->LogEvent("x");
    manager->LogEvent<double>("x", "value", 1.5);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(log.Contains("UnavailableOther"));
}

TEST_F(AnalyticsManagerTest, TheGameEventsCarryTheirNamesAndParameters) {
    FirebaseAnaliticsManager* manager = Start();
    analytics->AnswerReadiness(AnalyticsReadiness::Available);
    h.Step();
    // Drops app_open so that the indexes below begin with the first game event.
    analytics->events.clear();
    manager->StageClear(5);
    manager->StageClear(12);
    manager->ClearMission(5, 2);
    manager->GetPresent(5, 2);
    manager->SetCustomEvent("att_type", "42");
    manager->LogEvent<std::int32_t>("k", "value", 7);
    manager->LogEvent<std::string>("k", "value", "text");

    const auto& e = analytics->events;
    ASSERT_EQ(e.size(), 7u);
    // The present's stage is padded to three digits, 5 becoming 005, while the clears and missions
    // use the plain number.
    const char* items[] = {"Clear_5", "Clear_12", "MissionClear_5_2", "Present_005_2"};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& event = e[i];
        const std::string item = items[i];
        EXPECT_EQ(event.name, "spend_virtual_currency");
        EXPECT_EQ(Param(event, "item_name"), "item_name=" + item);
        EXPECT_EQ(Param(event, "virtual_currency_name"), "virtual_currency_name=" + item);
        EXPECT_EQ(Param(event, "value"), "value=1");
    }
    EXPECT_EQ(e[4].name, "select_content");
    EXPECT_EQ(Param(e[4], "content_type"), "content_type=att_type");
    EXPECT_EQ(Param(e[4], "item_id"), "item_id=42");
    EXPECT_EQ(Param(e[5], "value"), "value=7");
    EXPECT_EQ(Param(e[6], "value"), "value=text");
}

TEST_F(AnalyticsManagerTest, AnAnswerAfterTheManagerIsGoneTouchesNothing) {
    Start();
    Engine::World::Reset();   // the manager and its object are freed
    // The pending answer outlives the manager, so it has to find out that its receiver is gone
    // before touching it.
    ASSERT_TRUE(analytics->AnswerReadiness(AnalyticsReadiness::Available, true));   // ASan: no use after free
    h.Step();
    EXPECT_EQ(completed, 0);
}

TEST_F(AnalyticsManagerTest, WithTheDesktopFormTheAppOpenLineFollowsTheWorkerThreadsAnswer) {
    Engine::Analytics::Use(Engine::MakeDesktopAnalytics());
    FirebaseAnaliticsManager* manager = Start();
    // Waits up to 500 times 10 ms, five seconds, for the worker thread. No frame is stepped
    // meanwhile, so the flag turns true without one, while the completion still needs the step
    // below.
    for (int i = 0; i < 500 && !manager->initialized(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(manager->initialized());
    h.Step();
    EXPECT_EQ(completed, 1);
    const std::string text = ReadText(data / "analytics.jsonl");
    ASSERT_FALSE(text.empty());
    // The whole file is parsed as one JSON value, so a second line in it would make this throw.
    EXPECT_EQ(nlohmann::json::parse(text)["name"], "app_open");
}

TEST_F(AnalyticsManagerTest, CustomEventsTakeTheirValuesAsGivenAndATextLiteralStaysText) {
    using Client::Framework::Core::AnalyticsEx;
    // No manager is started and no readiness is answered here, yet the events arrive: they do not
    // depend on either.
    AnalyticsEx::Event("a");
    AnalyticsEx::Event("b", 3);
    AnalyticsEx::Event("c", "key");
    AnalyticsEx::Event("d", "sub", true);
    // In C++ a text literal converts to bool more readily than to std::string, so an overload
    // taking bool would win if text had no form of its own.
    AnalyticsEx::Event("e", "sub", "text");   // not the bool form
    AnalyticsEx::Event("f", "x", 1, "y", 2);
    AnalyticsEx::Event("g", {{"n", std::int64_t{4}}, {"r", 0.5}});
    using V = Engine::CustomEventValue;
    // A lone value is stored under "default", an event without one has no data, and plain integers
    // are widened to 64 bits.
    const std::vector<Engine::CustomEventData> expected{
        {}, {{"default", V{std::int64_t{3}}}}, {{"default", V{std::string("key")}}}, {{"sub", V{true}}},
        {{"sub", V{std::string("text")}}}, {{"x", V{std::int64_t{1}}}, {"y", V{std::int64_t{2}}}},
        {{"n", V{std::int64_t{4}}}, {"r", V{0.5}}}};
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(analytics->customEvents.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(analytics->customEvents[i].data, expected[i]) << i;
}

}  // namespace
}  // namespace ServicesTest
