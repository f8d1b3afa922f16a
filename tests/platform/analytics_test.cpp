// The desktop analytics form: readiness from a worker thread, JSON lines in
// the data folder, the off switch and the rotation.
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/analytics.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTest {
namespace {

using Engine::AnalyticsParameter;
using Engine::AnalyticsReadiness;

class DesktopAnalyticsTest : public PlatformFixture {
protected:
    // The check's answer and the thread that gave it.
    std::pair<AnalyticsReadiness, std::thread::id> Check(Engine::AnalyticsService& analytics) {
        // The callback refers to this local promise, so the method must not return before the
        // answer is in.
        std::promise<std::pair<AnalyticsReadiness, std::thread::id>> answered;
        auto future = answered.get_future();
        // The thread's id is taken inside the callback, since only there is the answering thread
        // the current one.
        analytics.CheckReadiness([&answered](AnalyticsReadiness r) { answered.set_value({r, std::this_thread::get_id()}); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get();
    }
    std::filesystem::path File() const { return data / "analytics.jsonl"; }
    // Gives the permission bits alone, or 0 when stat fails, so a missing file can't pass a check
    // for 0600.
    static unsigned Mode(const std::filesystem::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
    }
};

TEST_F(DesktopAnalyticsTest, ReadinessAnswersFromAWorkerThreadAndMakesTheFileOwnerOnly) {
    // The file is there beforehand and readable by all, so the check has to tighten an existing
    // file, not just create one with the right mode.
    data.Write("analytics.jsonl", "");
    ::chmod(File().c_str(), 0644);
    auto analytics = Engine::MakeDesktopAnalytics();
    const auto [answer, thread] = Check(*analytics);
    EXPECT_EQ(answer, AnalyticsReadiness::Available);
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(Mode(File()), 0600u);
}

TEST_F(DesktopAnalyticsTest, OffSwitchOrAnUnusableFolderAnswersUnavailableAndOffWritesNothing) {
    {
        ScopedSetting off("KANAGRID_ANALYTICS", "0");
        auto analytics = Engine::MakeDesktopAnalytics();
        EXPECT_EQ(Check(*analytics).first, AnalyticsReadiness::UnavailableDisabled);
        // Nothing is read back from LogEvent itself; that the file doesn't exist afterwards shows
        // the event was dropped.
        analytics->LogEvent("app_open", {});
        EXPECT_FALSE(analytics->CustomEvent("ShowVideo", {{"default", std::string("k")}}));
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    // A data folder below a regular file can't be made.
    data.Write("plain", "x");
    // The service is made anew after the path changes. Its answer differs from the one for the off
    // switch, so a caller can tell the two causes apart.
    Engine::Application::SetPersistentDataPath(data / "plain" / "folder");
    auto analytics = Engine::MakeDesktopAnalytics();
    EXPECT_EQ(Check(*analytics).first, AnalyticsReadiness::UnavailableOther);
}

TEST_F(DesktopAnalyticsTest, OneJsonLinePerEventWithUtcTimeTypedParametersAndEscapedText) {
    // A quarter of a second is exact in binary, so the milliseconds come out as 250 with no
    // rounding.
    h.SetUnixTime(1704067200.25);   // 2024-01-01 00:00:00.250 UTC
    auto analytics = Engine::MakeDesktopAnalytics();
    analytics->LogEvent("spend_virtual_currency", {AnalyticsParameter{"item_name", std::string("Clear_5")},
                                                   AnalyticsParameter{"value", std::int64_t{1}},
                                                   AnalyticsParameter{"ratio", 0.5}});
    analytics->LogEvent("select_content", {AnalyticsParameter{"content_type", std::string("a\"b\n")},
                                           AnalyticsParameter{"item_id", std::string("ok\xff\xfe")}});
    EXPECT_TRUE(analytics->CustomEvent("ShowVideo", {{"default", std::string("MovieKey")}, {"count", std::int64_t{3}}}));

    const auto lines = ReadLines(File());
    // Three events, three lines: the line break inside the second event's text must not split it.
    ASSERT_EQ(lines.size(), 3u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["time"], "2024-01-01T00:00:00.250Z");
    EXPECT_EQ(first["name"], "spend_virtual_currency");
    EXPECT_EQ(first["params"]["item_name"], "Clear_5");
    // The kind is checked because nlohmann::json compares 1 and 1.0 as equal.
    EXPECT_TRUE(first["params"]["value"].is_number_integer());
    EXPECT_EQ(first["params"]["ratio"], 0.5);
    // An event from LogEvent lacks this key; the one from CustomEvent has it, as the third line
    // shows.
    EXPECT_FALSE(first.contains("custom"));

    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["params"]["content_type"], "a\"b\n");        // escaped, one line
    // The two bad bytes are replaced one by one, so two marks follow ok.
    EXPECT_EQ(second["params"]["item_id"], "ok\xEF\xBF\xBD\xEF\xBF\xBD");   // bad bytes as U+FFFD

    const auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["custom"], true);
    EXPECT_EQ(third["params"]["default"], "MovieKey");
    EXPECT_EQ(third["params"]["count"], 3);
}

TEST_F(DesktopAnalyticsTest, AFullFileIsSetAsideBeforeALineWouldPassOneMebibyte) {
    auto analytics = Engine::MakeDesktopAnalytics();
    // Each line is just over 600 KiB, so two together would pass 1024 KiB. The second event sets
    // the first one's file aside as analytics.jsonl.1, and the third sets the second aside over
    // it.
    const std::string big(600 * 1024, 'x');
    for (const char* tag : {"first", "second", "third"})
        analytics->LogEvent("big", {AnalyticsParameter{"tag", std::string(tag)}, AnalyticsParameter{"pad", big}});

    const auto current = ReadLines(File());
    const auto older = ReadLines(data / "analytics.jsonl.1");
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(older.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(current[0])["params"]["tag"], "third");
    EXPECT_EQ(nlohmann::json::parse(older[0])["params"]["tag"], "second");   // the first is gone
    EXPECT_LE(std::filesystem::file_size(File()), 1024u * 1024u);
    // The file started after a set-aside must be owner-only too, not just the one the readiness
    // check handles.
    EXPECT_EQ(Mode(File()), 0600u);
}

}  // namespace
}  // namespace PlatformTest
