/*
 * Keeps the frame times and the installed wall clock in one shared state. BeginFrame moves the
 * frame values on once a frame and the getters only read them, so code within a frame sees the
 * same times. The wall clock is independent of frames and of the time scale, and falls back to the
 * system clock on first use when none is installed.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Engine {
namespace {

// The running totals are double, so that adding many small frame lengths loses little; the getters
// narrow them to float.
struct TimeState {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    float scale = 1;
    int frame = 0;
    int targetFps = -1;
    float maxDelta = 1.0f / 3.0f;
    float fixedDelta = 0.02f;
    std::shared_ptr<WallClock> wall;
};

TimeState& S() {
    static TimeState s;
    return s;
}

}  // namespace

// steady_clock never goes back when the system date is changed, but its start is arbitrary, so
// only differences mean something.
double SystemFrameClock::Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemWallClock::UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

float Time::DeltaTime() { return S().delta; }
float Time::UnscaledDeltaTime() { return S().unscaledDelta; }
float Time::TimeSinceStart() { return static_cast<float>(S().time); }
float Time::UnscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::TimeScale() { return S().scale; }
// At 0 the scaled time stands still while the unscaled time runs on. NaN also ends as 0, since max
// keeps its first argument when the comparison fails.
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
int Time::FrameCount() { return S().frame; }
int Time::TargetFrameRate() { return S().targetFps; }
void Time::SetTargetFrameRate(int fps) { S().targetFps = fps <= 0 ? -1 : fps; }
float Time::MaximumDeltaTime() { return S().maxDelta; }
// Not below 0, because the clamp in BeginFrame needs an upper bound no smaller than its lower one.
void Time::SetMaximumDeltaTime(float seconds) { S().maxDelta = std::max(0.0f, seconds); }

float Time::FixedDeltaTime() { return S().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is refused too. The old step stays in force.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning(fmt::format("Time: fixed step {} refused", seconds));
        return;
    }
    S().fixedDelta = seconds;
}

// The reference holds only as long as this clock stays installed; take SharedWall to keep it
// beyond a SetWallClock.
WallClock& Time::Wall() {
    if (!S().wall) S().wall = std::make_shared<SystemWallClock>();
    return *S().wall;
}

std::shared_ptr<WallClock> Time::SharedWall() {
    Wall();
    return S().wall;
}

double Time::UnixNow() { return Wall().UnixSeconds(); }

void Time::SetWallClock(std::shared_ptr<WallClock> clock) { S().wall = std::move(clock); }

void Time::BeginFrame(float unscaledDelta) {
    auto& s = S();
    // Clamped before anything is summed, so a long stall is cut from the totals as well. With a
    // limit of 1/3 and a scale of 0.5, a 2 second frame counts as 0.333 unscaled and 0.167 scaled
    // seconds.
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, s.maxDelta);
    s.unscaledDelta = unscaledDelta;
    s.delta = unscaledDelta * s.scale;
    s.unscaledTime += unscaledDelta;
    s.time += s.delta;
    ++s.frame;
}

// The wall clock is carried over, so an installed test clock survives; scale, frame rate target,
// frame limit and fixed step return to their defaults.
void Time::Reset() {
    auto wall = S().wall;
    S() = TimeState{};
    S().wall = std::move(wall);
}

}  // namespace Engine
