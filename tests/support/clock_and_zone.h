#pragma once
// Test helpers: a fixed wall clock and a process time zone, both put back
// when the helper goes out of scope.

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/time.h"

namespace Testing {

// Sets TZ (a POSIX rule such as "JST-9" needs no zone files) and calls tzset.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// Installs a FixedWallClock at unixSeconds; the system clock comes back after.
class ScopedWallClock {
public:
    explicit ScopedWallClock(double unixSeconds) : clock_(std::make_shared<Engine::FixedWallClock>(unixSeconds)) {
        Engine::Time::SetWallClock(clock_);
    }
    ~ScopedWallClock() { Engine::Time::SetWallClock(nullptr); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
    Engine::FixedWallClock& Clock() { return *clock_; }

private:
    std::shared_ptr<Engine::FixedWallClock> clock_;
};

}  // namespace Testing
