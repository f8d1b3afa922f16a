/*
 * Checks whole-file reads and atomic writes against a temporary folder made for each test. A write
 * goes to a temporary file that then replaces the target, so the tests count folder entries to
 * catch leftovers. Failures come back as false or an empty optional, with a log line for writes
 * only.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

int EntriesIn(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(FileIo, WritesReplaceTheWholeFileAndLeaveNoTemporaryBehind) {
    Testing::TempDir dir;
    const fs::path file = dir / "new/folder/data.bin";
    // The explicit length keeps the zero byte and what follows it; a plain literal would end at
    // "a".
    const std::string bytes("a\0b\nc", 5);
    ASSERT_TRUE(Engine::WriteFileAtomic(file, bytes));
    EXPECT_EQ(Engine::ReadFile(file), bytes);

    ASSERT_TRUE(Engine::WriteFileAtomic(file, "short"));
    EXPECT_EQ(Engine::ReadFile(file), "short");
    ASSERT_TRUE(Engine::WriteFileAtomic(file, ""));
    EXPECT_EQ(Engine::ReadFile(file), "");
    // After three writes, only data.bin itself may remain.
    EXPECT_EQ(EntriesIn(file.parent_path()), 1);
}

TEST(FileIo, AFailedWriteKeepsWhatWasThereAndSaysWhy) {
    Testing::TempDir dir;
    dir.Write("plain", "a file, not a folder");
    fs::create_directories(dir / "folder/taken");
    Engine::LogCapture log;

    EXPECT_FALSE(Engine::WriteFileAtomic(dir / "plain/child", "x"));
    EXPECT_TRUE(log.Contains("could not create the folder"));
    EXPECT_EQ(Engine::ReadFile(dir / "plain"), "a file, not a folder");

    // The target is a folder: the rename fails and the temporary goes away.
    EXPECT_FALSE(Engine::WriteFileAtomic(dir / "folder/taken", "x"));
    EXPECT_TRUE(log.Contains("could not replace"));
    EXPECT_TRUE(fs::is_directory(dir / "folder/taken"));
    EXPECT_EQ(EntriesIn(dir / "folder"), 1);

    // No path at all: refused, not thrown.
    EXPECT_FALSE(Engine::WriteFileAtomic("", "x"));
    EXPECT_TRUE(log.Contains("WriteFileAtomic: no file"));
}

TEST(FileIo, ReadingNothingAnswersNothing) {
    Testing::TempDir dir;
    Engine::LogCapture log;
    EXPECT_EQ(Engine::ReadFile(dir / "missing"), std::nullopt);
    // A folder cannot be read as a file and answers like a missing one, without a log line.
    EXPECT_EQ(Engine::ReadFile(dir.Path()), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
