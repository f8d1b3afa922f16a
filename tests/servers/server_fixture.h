#pragma once
// A test of the server exchanges: a memory save store, the game server on
// loopback (http; the https twin on request), settings pointing at it, a
// harness, and a notice presenter that records the notices and answers them
// on command.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Client/Framework/Servers/ServerNotice.h"
#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "tests/servers/game_server.h"
#include "tests/support/temp_dir.h"

namespace ServersTest {

class ServerTest : public ::testing::Test {
protected:
    ServerTest() {
        Engine::Prefs::UseMemory();
        UseSettings({{"ServerBaseURL", server.BaseUrl()}});
        Client::Framework::Servers::ServerNotice::SetPresenter([this](const std::string& message, std::function<void()> onAnswered) {
            notices.push_back(message);
            answers.push_back(std::move(onAnswered));
        });
    }
    ~ServerTest() override {
        Client::Framework::Servers::ServerNotice::SetPresenter(nullptr);
        Engine::Settings::SetFile(dir / "none.json");
    }

    // Replaces the settings with these.
    void UseSettings(const nlohmann::json& settings) {
        dir.Write("settings.json", settings.dump());
        Engine::Settings::SetFile(dir / "settings.json");
    }

    // Steps frames, a few real milliseconds apart, until done() holds (the
    // server answers in real time); false when it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            h.Step();
        }
        return done();
    }
    // Steps until the pool has no request waiting any more, then a few frames.
    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            h.Step();
        }
    }
    // Answers the oldest open notice.
    void AnswerNotice() {
        ASSERT_FALSE(answers.empty());
        auto answer = std::move(answers.front());
        answers.erase(answers.begin());
        if (answer) answer();
    }

    Testing::TempDir dir;
    GameServer server;
    Engine::Testing::Harness h;
    Engine::LogCapture log;
    std::vector<std::string> notices;
    std::vector<std::function<void()>> answers;
};

}  // namespace ServersTest
