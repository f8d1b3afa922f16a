#pragma once
// Engine log: debug-only lines with a level, fanned out to sinks.
//
// Logging is on in debug builds and off in release builds unless switched on
// with SetEnabled. Safe to call from any thread: sinks run under one lock.
// Texts are never used as format strings here; callers format first
// (fmt::format with a literal format, or plain concatenation).

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetStderr(bool on);            // the stderr sink; on by default

    // Sinks get every line written while logging is enabled. AddSink returns
    // an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // The ring of the most recent lines (for the on-screen log window).
    static std::vector<LogLine> Recent();
    static void SetRingCapacity(std::size_t lines);
    static void ClearRecent();
};

// Test helper: records every line logged during its lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;     // any line holds fragment
    int Count(std::string_view fragment) const;         // lines holding fragment
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sinkId_;
};

}  // namespace Engine
