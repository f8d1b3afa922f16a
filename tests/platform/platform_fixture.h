#pragma once
// A fresh world with a player data folder of its own, and a setting given
// through the environment for one test.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace PlatformTest {

using ScopedSetting = ::Testing::ScopedEnv;

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(data.Path()); }
    void TearDown() override { Engine::Application::SetPersistentDataPath({}); }

    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
};

}  // namespace PlatformTest
