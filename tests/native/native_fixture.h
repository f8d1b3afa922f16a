#pragma once
// A fresh world with a memory save store, a data folder of its own and a
// log capture, for the bridge to the phone's services.

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace NativeTest {

class NativeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Engine::Application::SetPersistentDataPath(data.Path());
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::Application::SetPersistentDataPath({});
    }

    Testing::TempDir data;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
};

}  // namespace NativeTest
