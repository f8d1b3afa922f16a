/*
 * SetUp installs a test form of each phone service and keeps a pointer to it, through which a test
 * scripts the service's answers and reads what it recorded. A test that needs the desktop form of
 * a service puts it in place of the fake in its own body. The harness moves frames and time
 * forward, and nothing happens between its steps.
 */
#pragma once
// A fresh world and save store, a player data folder of its own, a log
// capture, and the test forms of the phone services installed.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/fake_ads.h"
#include "engine/testing/fake_analytics.h"
#include "engine/testing/fake_remote_config.h"
#include "engine/testing/harness.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace ServicesTest {

using Engine::Testing::FakeAds;
using Engine::Testing::FakeAnalytics;
using Engine::Testing::FakeRemoteConfig;

using ScopedSetting = ::Testing::ScopedEnv;

// A file that cannot be opened gives an empty string and no error, so callers should also check
// for text they expect.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(data.Path());
        analytics = FakeAnalytics::Install();
        config = FakeRemoteConfig::Install();
        ads = FakeAds::Install();
    }
    // The path is global while the folder belongs to this fixture, so it is cleared before the
    // folder goes.
    void TearDown() override { Engine::Application::SetPersistentDataPath({}); }

    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    FakeAnalytics* analytics = nullptr;
    FakeRemoteConfig* config = nullptr;
    FakeAds* ads = nullptr;
};

}  // namespace ServicesTest
