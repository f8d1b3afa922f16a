/*
 * Checks the desktop-facing helpers without opening a window: pure functions are compared with
 * tables, and the rest is driven through its global setters. The URL opener, the debug override
 * and XDG_DATA_HOME belong to the whole process, so the tests that change them put them back at
 * the end. Where a harness is used, its scope matters, because it swaps in its own recorder and
 * resets the quit and restart state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/memory_stats.h"
#include "engine/platform/desktop_shell.h"
#include "engine/testing/harness.h"

using Engine::DesktopShell;
using Engine::Rect;

namespace {

// The viewport is the largest 640 x 1136 shape that fits, centred, in whole pixels. For 320 x 100
// the height decides: 640 x 100 / 1136 is 56.3, cut to 56, and (320 - 56) / 2 gives the left edge
// 132.
TEST(DesktopShell, ViewportKeepsTheReferenceAspectCentred) {
    struct Case {
        int w, h;
        Rect expected;
    };
    const Case cases[] = {
        {640, 1136, {0, 0, 640, 1136}},
        {1280, 2272, {0, 0, 1280, 2272}},   // HiDPI: twice the pixels
        {1000, 1136, {180, 0, 640, 1136}},  // wide window: bars left and right
        {640, 1500, {0, 182, 640, 1136}},   // tall window: bars top and bottom
        {320, 100, {132, 0, 56, 100}},
    };
    for (const auto& c : cases) {
        const Rect r = DesktopShell::FitViewport(c.w, c.h);
        EXPECT_EQ(r, c.expected) << c.w << "x" << c.h;
    }
}

TEST(Application, LanguageFromTheLocaleName) {
    using Engine::Application;
    using Engine::SystemLanguage;
    // The encoding after the dot does not count and may be absent. For Chinese the region picks
    // the script, and "C" names no language at all.
    EXPECT_EQ(Application::LanguageFromLocale("ja_JP.UTF-8"), SystemLanguage::Japanese);
    EXPECT_EQ(Application::LanguageFromLocale("en_US"), SystemLanguage::English);
    EXPECT_EQ(Application::LanguageFromLocale("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Application::LanguageFromLocale("C"), SystemLanguage::Unknown);
}

TEST(Application, LanguageNamesRoundTripAndParseOnlyTheExactName) {
    using Engine::SystemLanguage;
    // The loop takes Unknown and Russian as the two ends of a gapless enumeration. A language
    // added outside them would not be covered.
    for (int i = static_cast<int>(SystemLanguage::Unknown); i <= static_cast<int>(SystemLanguage::Russian); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(Engine::ParseSystemLanguage(Engine::ToString(language)), language) << i;
    }
    EXPECT_EQ(Engine::ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    // Wrong case, stray blanks, language codes and unknown names give an empty optional, which
    // differs from the name "Unknown" that parses to a value.
    for (const char* text : {"korean", "KOREAN", " Korean", "Korean ", "", "ko", "Klingon"})
        EXPECT_FALSE(Engine::ParseSystemLanguage(text).has_value()) << text;
}

TEST(Application, OpenUrlHandsWebAndMailAddressesToTheOpenerAndRefusesTheRest) {
    std::vector<std::string> outer;
    // This opener is installed before the harness, so it shows which calls get past the harness's
    // own recorder.
    auto previous = Engine::Application::SetUrlOpener([&](const std::string& url) {
        outer.push_back(url);
        return true;
    });
    {
        Engine::Testing::Harness h;
        EXPECT_FALSE(Engine::Application::OpenURL("file:///etc/passwd"));
        EXPECT_FALSE(Engine::Application::OpenURL("; rm -rf /"));
        EXPECT_FALSE(Engine::Application::OpenURL("--help"));
        // The length of 20 keeps the embedded null and the x behind it. Without it the string
        // would end at the null and be an ordinary web address.
        EXPECT_FALSE(Engine::Application::OpenURL(std::string("https://a.example/\0x", 20)));
        EXPECT_TRUE(Engine::Application::OpenURL("https://store.example/app?id=com.tolvane.word"));
        EXPECT_TRUE(Engine::Application::OpenURL("mailto:help@example.org"));
        // Refused addresses leave no trace here, so the check comes before the opener is called.
        EXPECT_EQ(h.OpenedUrls(), (std::vector<std::string>{"https://store.example/app?id=com.tolvane.word", "mailto:help@example.org"}));
    }
    // The harness gives the opener back.
    EXPECT_TRUE(Engine::Application::OpenURL("http://127.0.0.1/"));
    // One entry means that nothing opened inside the harness scope reached this opener.
    EXPECT_EQ(outer, (std::vector<std::string>{"http://127.0.0.1/"}));
    // The lambda refers to a local vector, so it must not stay installed after the test returns.
    Engine::Application::SetUrlOpener(std::move(previous));
}

TEST(Application, TheDebugBuildCheckFollowsTheBuildUnlessOverridden) {
#ifdef KANAGRID_DEBUG
    const bool built = true;
#else
    const bool built = false;
#endif
    EXPECT_EQ(Engine::Application::IsDebugBuild(), built);
    // Overriding with the opposite of the build's own answer proves that the override wins in
    // either kind of build.
    Engine::Application::SetDebugBuildOverride(!built);
    EXPECT_EQ(Engine::Application::IsDebugBuild(), !built);
    Engine::Application::SetDebugBuildOverride(std::nullopt);
    EXPECT_EQ(Engine::Application::IsDebugBuild(), built);
}

TEST(Application, PersistentDataPathFollowsXdgRules) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // old pointer is tested for null but not read, which keeps "unset" apart from "set to empty".
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Engine::Application::DefaultPersistentDataPath(), std::filesystem::path("/tmp/xdg-test/kanagrid"));
    setenv("XDG_DATA_HOME", "relative/path", 1);
    // The XDG rules accept absolute paths only, so a relative value is passed over for another
    // base folder that still ends in the program's own name.
    EXPECT_EQ(Engine::Application::DefaultPersistentDataPath().filename(), "kanagrid");
    EXPECT_NE(Engine::Application::DefaultPersistentDataPath(), std::filesystem::path("relative/path/kanagrid"));
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace

namespace {

TEST(Application, RestartIsAQuitThatTheHarnessRecordsAndANewHarnessForgets) {
    {
        Engine::Testing::Harness h;
        EXPECT_FALSE(h.RestartRequested());
        Engine::Application::Restart();
        EXPECT_TRUE(h.RestartRequested());
        EXPECT_TRUE(Engine::Application::QuitRequested());   // the shell's loop ends with the frame
    }
    // Building a new harness clears both the restart and the quit request, so one test's restart
    // cannot end the next test's loop.
    Engine::Testing::Harness next;
    EXPECT_FALSE(next.RestartRequested());
    EXPECT_FALSE(Engine::Application::QuitRequested());
}

TEST(MemoryStats, HeapInUseIsAboveZeroAndGrowsWithABigBlockAndThereIsNoCollector) {
    const std::int64_t before = Engine::MemoryStats::HeapInUse();
    EXPECT_GT(before, 0);
    {
        constexpr std::size_t kBlock = 64u << 20;
        std::vector<char> block(kBlock, 1);   // touched, so resident too
        // The block is 67108864 bytes, but half of that is enough to pass, which leaves room for
        // other memory released between the two readings.
        EXPECT_GT(Engine::MemoryStats::HeapInUse() - before, static_cast<std::int64_t>(kBlock / 2));
        EXPECT_EQ(block[kBlock - 1], 1);
    }
    EXPECT_EQ(Engine::MemoryStats::CollectionCount(), 0);
}

}  // namespace
