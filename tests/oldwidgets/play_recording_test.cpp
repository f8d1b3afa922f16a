// The play-recording service: the desktop form's empty answers, the fake's
// scripted clips, progress and GIF file, and the file names it may write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/platform/play_recording.h"
#include "engine/testing/fake_play_recording.h"
#include "engine/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using Engine::PlayRecording;
using Engine::Testing::FakePlayRecording;

// Every answer becomes one line in events, made of the frame, the clip and what was said.
// Comparing that list checks the content, the order and the timing of the answers at once.
class PlayRecordingTest : public ::testing::Test {
protected:
    // The service writes below the persistent data path, so each test points it at its own
    // temporary folder.
    void SetUp() override { Engine::Application::SetPersistentDataPath(data.Path()); }
    void TearDown() override { Engine::Application::SetPersistentDataPath({}); }

    // Saves clip and records every answer with the frame it came in.
    void Save(int clip, const std::string& name) {
        // The listener is a local and its answers arrive after this method has returned, so its
        // callbacks capture only the fixture.
        Engine::GifSaveListener listener;
        // std::to_string prints a float with six decimals, so a step of 0.25 is noted as "progress
        // 0.250000".
        listener.onProgress = [this](int id, float p) { events.push_back(Event(id, "progress " + std::to_string(p))); };
        listener.onSaved = [this](int id, const std::string& path) { events.push_back(Event(id, "saved " + path)); };
        PlayRecording::Get().SaveGif(clip, name, listener);
    }
    std::string Event(int id, const std::string& what) const {
        return std::to_string(frame) + ": " + std::to_string(id) + " " + what;
    }
    // The counter goes up before the frame runs: an answer in the first frame is stamped 1, and
    // one given inside the SaveGif call itself would be stamped 0.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            h.Step();
        }
    }

    // Declared first and therefore destroyed last, so the folder outlives the harness.
    Testing::TempDir data;
    Engine::Testing::Harness h;
    std::vector<std::string> events;
    int frame = 0;
};

TEST_F(PlayRecordingTest, DesktopFormHasNoClipsAndAnswersEmptyOnALaterFrame) {
    auto& recording = PlayRecording::Get();   // the harness's desktop form
    EXPECT_EQ(recording.ClipCount(), 0);
    EXPECT_EQ(recording.ClipStartSeconds(0), 0.0f);
    bool answered = false;
    recording.RequestThumbnail(0, [&](int clip, std::shared_ptr<Engine::Texture> picture) {
        answered = true;
        EXPECT_EQ(clip, 0);
        EXPECT_EQ(picture, nullptr);
    });
    // Both requests are made before any frame runs. The two checks that follow prove that callers
    // are not called back from inside their own call.
    Save(0, "RecordGif0.gif");
    EXPECT_FALSE(answered);
    EXPECT_TRUE(events.empty());
    Step(1);
    EXPECT_TRUE(answered);
    // An empty path after "saved " is how a save that produced no file is reported.
    EXPECT_EQ(events, (std::vector<std::string>{"1: 0 saved "}));
    EXPECT_FALSE(std::filesystem::exists(data / "RecordGif0.gif"));
}

TEST_F(PlayRecordingTest, FakeThumbnailsAreSolidPicturesOfTheClipColour) {
    auto* fake = FakePlayRecording::Install();
    // Each clip is given as its start in seconds and its colour.
    fake->clips = {{5, {255, 0, 0, 255}}, {20, {0, 0, 255, 255}}};
    EXPECT_EQ(PlayRecording::Get().ClipCount(), 2);
    EXPECT_EQ(PlayRecording::Get().ClipStartSeconds(1), 20.0f);
    // Index 2 is one past the last clip and reads as 0 instead of failing.
    EXPECT_EQ(PlayRecording::Get().ClipStartSeconds(2), 0.0f);
    // There is one slot more than there are clips, so the answer for the missing third clip has a
    // place too. Slots are filled by the clip number in the answer, not by the order of arrival.
    std::vector<std::shared_ptr<Engine::Texture>> got(3);
    for (int i = 0; i < 3; ++i)
        PlayRecording::Get().RequestThumbnail(i, [&](int clip, std::shared_ptr<Engine::Texture> t) { got[clip] = t; });
    Step(1);
    ASSERT_NE(got[1], nullptr);
    EXPECT_EQ(got[1]->width, 64);
    // 64 by 48 pixels at four bytes each, 12288 bytes in all.
    ASSERT_EQ(got[1]->rgba.size(), 64u * 48u * 4u);
    EXPECT_EQ(got[1]->rgba[2], 255);   // blue
    EXPECT_EQ(got[1]->rgba[0], 0);
    EXPECT_EQ(got[2], nullptr);        // no such clip
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"Thumbnail 0", "Thumbnail 1", "Thumbnail 2"}));
}

TEST_F(PlayRecordingTest, FakeSaveReportsEachStepAFrameApartThenWritesAGifInTheDataFolder) {
    auto* fake = FakePlayRecording::Install();
    fake->clips = {{0, {10, 200, 30, 255}}};
    // Each step takes a frame and the saved answer takes one more, so two steps put the file in
    // frame 3.
    fake->progressSteps = {0.25f, 0.75f};
    Save(0, "RecordGif0.gif");
    // One frame more than needed, to show that nothing follows the saved answer.
    Step(4);
    const std::string path = (data / "RecordGif0.gif").string();
    EXPECT_EQ(events, (std::vector<std::string>{"1: 0 progress 0.250000", "2: 0 progress 0.750000", "3: 0 saved " + path}));
    const auto gif = Engine::ReadFile(path);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->substr(0, 6), "GIF89a");
    EXPECT_EQ(gif->back(), ';');
    // A GIF starts with a 6 byte signature and a 7 byte screen descriptor, so the colour table
    // begins at byte 13 with red, then green.
    EXPECT_EQ(static_cast<unsigned char>((*gif)[13]), 10);   // the clip's colour is colour 0
    EXPECT_EQ(static_cast<unsigned char>((*gif)[14]), 200);
}

TEST_F(PlayRecordingTest, FakeScriptedFailuresAndUnsafeNamesWriteNothing) {
    auto* fake = FakePlayRecording::Install();
    fake->clips = {{0, {}}};
    // Without progress steps the saved answer is the first one, due in frame 1.
    fake->progressSteps = {};
    Engine::LogCapture log;
    // Five names that are not a plain file name, against a clip that does exist, so the name alone
    // is the cause.
    for (const std::string name : {"../RecordGif0.gif", "sub/RecordGif0.gif", "/tmp/x.gif", "", "."}) Save(0, name);
    Save(3, "RecordGif3.gif");   // no such clip
    // Set only after the other requests, so the last save fails for this reason while its clip and
    // name are good.
    fake->failSave = true;
    Save(0, "RecordGif0.gif");
    Step(1);
    // Five names, one missing clip and one scripted failure: each request gets exactly one answer,
    // so no caller is left waiting.
    ASSERT_EQ(events.size(), 7u);
    for (const auto& e : events) EXPECT_TRUE(e.starts_with("1: ") && e.ends_with(" saved ")) << e;
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

TEST_F(PlayRecordingTest, AFakeReplacedBeforeItsAnswersAnswersNothing) {
    auto* fake = FakePlayRecording::Install();
    fake->clips = {{0, {}}};
    Save(0, "RecordGif0.gif");
    Step(1);
    // The save is under way with one answer given. Replacing the service drops the rest, and the
    // three frames that follow give a stray answer time to show up.
    PlayRecording::Use(nullptr);
    Step(3);
    EXPECT_EQ(events.size(), 1u);   // the first progress step only
}

TEST(PlayRecordingNames, OnlyOnePlainSegmentIsAFileName) {
    Engine::LogCapture log;
    // A space is allowed. Both kinds of slash are refused on every platform, and "..gif" is
    // refused although it holds no separator.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"RecordGif0.gif", true}, {"a b.gif", true},  {"", false},         {".", false},
                 {"..", false},            {"a/b", false},     {"/abs", false},     {"a\\b", false},
                 {"..gif", false}};
    for (const auto& c : cases) EXPECT_EQ(Engine::PlayRecordingService::IsPlainFileName(c.name), c.plain) << c.name;
    // The length is passed because a string built from the literal alone would end at the zero
    // byte and become "a", which is a plain name.
    EXPECT_FALSE(Engine::PlayRecordingService::IsPlainFileName(std::string("a\0b", 3)));
}

}  // namespace
