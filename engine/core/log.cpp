/*
 * Turns each log call into one LogLine and hands it, under a single mutex, to stderr, to a bounded
 * ring of recent lines and then to the registered sinks. The three level calls all go through
 * Write, which drops the text at once while logging is off. LogCapture is itself a sink: it
 * registers in its constructor and collects lines under its own mutex until its destructor
 * unregisters it.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace Engine {
namespace {

#ifdef KANAGRID_DEBUG
constexpr bool kDefaultEnabled = true;
#else
constexpr bool kDefaultEnabled = false;
#endif

// The mutex guards all the fields but enabled, which is atomic so that Write can test it without
// locking.
struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{kDefaultEnabled};
    bool toStderr = true;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::deque<LogLine> ring;
    std::size_t ringCapacity = 512;
};

// Never destroyed: objects torn down at exit (a world left standing) may
// still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Tested before the string is copied or the lock taken, so a disabled log costs one atomic
    // load.
    if (!s.enabled.load(std::memory_order_relaxed)) return;
    LogLine line{level, std::string(text)};
    // Held until the last sink returns, which keeps lines in the same order everywhere. A sink
    // must therefore not call Log functions that take this non-recursive mutex.
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s%s\n", LevelTag(level), line.text.c_str());
    s.ring.push_back(line);
    while (s.ring.size() > s.ringCapacity) s.ring.pop_front();
    for (auto& [id, sink] : s.sinks) sink(line);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids only count up, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

std::vector<LogLine> Log::Recent() {
    std::lock_guard lock(State().mutex);
    return {State().ring.begin(), State().ring.end()};
}

void Log::SetRingCapacity(std::size_t lines) {
    std::lock_guard lock(State().mutex);
    // With a capacity of 0, Write still reaches stderr and the sinks, but its line leaves the ring
    // at once.
    State().ringCapacity = lines;
    while (State().ring.size() > lines) State().ring.pop_front();
}

void Log::ClearRecent() {
    std::lock_guard lock(State().mutex);
    State().ring.clear();
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// RemoveSink waits for the log mutex, so no callback is still using this object when its members
// go.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// A line counts once however often it holds the fragment; an empty fragment matches all lines.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace Engine
