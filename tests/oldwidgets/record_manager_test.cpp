// RecordManager: its recording states, the clips it reports from the service,
// and the saved paths it passes on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Client/Framework/Observers/RecordManager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/testing/fake_play_recording.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using Client::Framework::Observerss::RecordManager;
using State = RecordManager::State;

// The manager is an engine object reached through its singleton, while the service behind it is
// the harness's desktop form until a test installs the fake.
class RecordManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::SetPersistentDataPath(data.Path()); }
    void TearDown() override { Engine::Application::SetPersistentDataPath({}); }

    Testing::TempDir data;
    Engine::Testing::Harness h;
    // Members are initialised in order of declaration, so the harness is running before the
    // manager is first asked for.
    RecordManager* manager = RecordManager::Instance();
};

TEST_F(RecordManagerTest, StateTable) {
    // Each row sets up one start state, runs one operation, and gives the state and log line that
    // must follow. Recording while already recording logs a stop and ends in Recording again: the
    // old one is closed before the new one begins.
    struct Case {
        bool recordable;
        State from;
        const char* op;
        State to;
        const char* logged;   // "" for none
    } cases[] = {
        {true, State::Idle, "Record", State::Recording, "RecordManager.Record"},
        {true, State::Recording, "Record", State::Recording, "RecordManager.Stop"},
        {false, State::Idle, "Record", State::Idle, ""},
        {true, State::Idle, "Stop", State::Idle, ""},
        {true, State::Recording, "Stop", State::Idle, "RecordManager.Stop"},
        {true, State::Pause, "Stop", State::Idle, "RecordManager.Stop"},
        {false, State::Pause, "Stop", State::Idle, "RecordManager.Stop"},
        {true, State::Recording, "Pause", State::Pause, "RecordManager.Pause"},
        {true, State::Idle, "Pause", State::Idle, ""},
        {false, State::Recording, "Pause", State::Recording, ""},
        {true, State::Pause, "Resume", State::Recording, "RecordManager.Resume"},
        {true, State::Recording, "Resume", State::Recording, ""},
    };
    // Record returns 0 in each row that calls it, also when recording is not possible, so its
    // result does not tell whether a recording began.
    const std::map<std::string, std::function<void()>> ops{
        {"Record", [&] { EXPECT_EQ(manager->Record(3), 0); }},
        {"Stop", [&] { manager->Stop(); }},
        {"Pause", [&] { manager->Pause(); }},
        {"Resume", [&] { manager->Resume(); }},
    };
    for (const auto& c : cases) {
        manager->Initialize(c.recordable);
        // The state is written directly, which also reaches combinations such as Recording while
        // not recordable that Record would not produce.
        manager->state = c.from;
        // A fresh capture for each row, so a line logged by an earlier row can't satisfy this one.
        Engine::LogCapture log;
        ops.at(c.op)();
        const std::string what = std::string(c.op) + " from " + std::to_string(static_cast<int>(c.from));
        EXPECT_EQ(manager->state, c.to) << what;
        // A row without a log line demands that the manager logs nothing under its name, so an
        // ignored operation has to be silent too.
        if (*c.logged) EXPECT_TRUE(log.Contains(c.logged)) << what;
        else EXPECT_FALSE(log.Contains("RecordManager.")) << what;
        // Both parts are needed: in the row that pauses while not recordable the state stays
        // Recording, yet IsRecording must be false.
        EXPECT_EQ(manager->IsRecording(), c.recordable && c.to == State::Recording) << what;
    }
}

TEST_F(RecordManagerTest, ARecordingStopsWhenItsTimeHasRunOutButNotWhilePaused) {
    manager->Initialize(true);
    // Half a second is 30 harness frames. After 29 the recording still runs, the 60 paused frames
    // use up none of its time, and the first frame after Resume ends it.
    manager->Record(0.5f);
    h.Step(29);
    EXPECT_EQ(manager->state, State::Recording);
    manager->Pause();
    h.Step(60);
    EXPECT_EQ(manager->state, State::Pause);
    manager->Resume();
    h.Step(1);
    EXPECT_EQ(manager->state, State::Idle);
}

TEST_F(RecordManagerTest, ClipsComeFromTheServiceAtMostFour) {
    EXPECT_EQ(manager->RecordCount(), 0);   // the desktop records nothing
    auto* fake = Engine::Testing::FakePlayRecording::Install();
    // Six clips in the service against a count of four from the manager: the limit is the
    // manager's own.
    fake->clips.resize(6);
    fake->clips[2].startSeconds = 42;
    EXPECT_EQ(manager->RecordCount(), 4);
    EXPECT_EQ(manager->ClipStartSeconds(2), 42.0f);
}

TEST_F(RecordManagerTest, SaveConvertsIntoTheNumberedFileAndReportsProgress) {
    auto* fake = Engine::Testing::FakePlayRecording::Install();
    fake->clips.resize(2);
    fake->progressSteps = {0.42f};
    // A starting value that no answer can have, so "not called yet" differs from an empty path.
    std::string saved = "none";
    manager->Save(1, [&](const std::string& path) { saved = path; });
    // The service is called at once, inside Save, and the clip's index goes into the file name.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"SaveGif 1 RecordGif1.gif"}));
    // Frame 1 brings the only progress step and frame 2 the saved path; in between, progress can
    // be read while the callback has not run.
    h.Step(1);
    EXPECT_FLOAT_EQ(manager->progress(), 0.42f);
    EXPECT_EQ(saved, "none");
    h.Step(1);
    EXPECT_EQ(saved, (data / "RecordGif1.gif").string());
}

TEST_F(RecordManagerTest, APathOutsideTheDataFolderIsRefused) {
    Engine::LogCapture log;
    const std::string folder = data.Path().string();
    // The doubled slash still names a file directly in the folder, so it passes and is handed on
    // in its normal form. A subfolder, a step upwards, a relative path and the bare folder do not.
    struct Case {
        std::string path;
        bool passed;
    } cases[] = {
        {folder + "/RecordGif0.gif", true},       {folder + "//RecordGif0.gif", true},
        {folder + "/sub/RecordGif0.gif", false},  {folder + "/../RecordGif0.gif", false},
        {"/tmp/RecordGif0.gif", false},           {"RecordGif0.gif", false},
        {"", false},                              {folder + "/", false},
    };
    for (const auto& c : cases) {
        std::string got = "none";
        manager->OnGifSaved = [&](const std::string& path) { got = path; };
        // The service's answer is given by hand, so any path can be tried without a conversion.
        manager->OnFileSaved(0, c.path);
        // A refused path still reaches the callback, as an empty string: whoever waits for the
        // save always hears back.
        EXPECT_EQ(got, c.passed ? (data / "RecordGif0.gif").string() : "") << c.path;
    }
    // Of the eight rows two pass, and each of the other six logs one message, the empty path
    // included.
    EXPECT_EQ(log.Count("was not saved in the data folder"), 6);
}

TEST_F(RecordManagerTest, ThumbnailsGoToTheirRequestAndAreNoted) {
    auto* fake = Engine::Testing::FakePlayRecording::Install();
    fake->clips.resize(1);
    std::shared_ptr<Engine::Texture> got;
    bool answered = false;
    manager->GetThumbnailTexture(0, [&](std::shared_ptr<Engine::Texture> t) {
        answered = true;
        got = std::move(t);
    });
    // The index is noted when the request is made, before any picture has arrived.
    EXPECT_EQ(manager->getThumbnailIndexList, (std::vector<int>{0}));
    h.Step(1);
    EXPECT_TRUE(answered);
    EXPECT_NE(got, nullptr);
}

TEST_F(RecordManagerTest, AConversionThatEndsAfterTheManagerIsGoneIsDropped) {
    auto* fake = Engine::Testing::FakePlayRecording::Install();
    fake->clips.resize(1);
    bool answered = false;
    manager->Save(0, [&](const std::string&) { answered = true; });
    // The manager goes while the service still has the save under way, so the service's later
    // answer finds its receiver gone and must not reach the caller's callback. Five frames give it
    // time to arrive.
    Engine::Destroy(manager->GetGameObject());
    h.Step(5);
    EXPECT_FALSE(answered);
}

}  // namespace
