// Test entry point shared by every test executable. A test file that defines
// its own main() takes precedence over this one.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Log::SetEnabled(true);
    // Log lines go to the sinks tests install; KANAGRID_TEST_LOG=1 shows them.
    Engine::Log::SetStderr(std::getenv("KANAGRID_TEST_LOG") != nullptr);
    // No test starts a browser; a harness records the addresses it is given.
    Engine::Application::SetUrlOpener([](const std::string&) { return true; });
    return RUN_ALL_TESTS();
}
