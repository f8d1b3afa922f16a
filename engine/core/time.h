#pragma once
// Frame time and the wall clock.
//
// The engine reads every time from two injectable sources: a FrameClock that
// says how long the last frame took (real seconds), and a WallClock that says
// what the date is. Tests install fixed clocks and step frames by hand.

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

// Monotonic seconds since some start; the frame step takes differences.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Seconds() = 0;
};

// Calendar time: Unix time with sub-second precision, in UTC. Local time is
// derived through the process time zone (TZ), so a test sets both.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double UnixSeconds() = 0;
};

class SystemFrameClock final : public FrameClock {
public:
    double Seconds() override;
};

class SystemWallClock final : public WallClock {
public:
    double UnixSeconds() override;
};

// A wall clock that stands still until moved (tests).
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(double unixSeconds = 0) : now_(unixSeconds) {}
    double UnixSeconds() override { return now_; }
    void Set(double unixSeconds) { now_ = unixSeconds; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

// Another wall clock moved by an offset: a debug clock that puts the game's
// date ahead without touching the clock under it.
class OffsetWallClock final : public WallClock {
public:
    OffsetWallClock(std::shared_ptr<WallClock> inner, double offsetSeconds = 0)
        : inner_(std::move(inner)), offset_(offsetSeconds) {}
    double UnixSeconds() override { return (inner_ ? inner_->UnixSeconds() : 0) + offset_; }
    void Advance(double seconds) { offset_ += seconds; }
    double Offset() const { return offset_; }

private:
    std::shared_ptr<WallClock> inner_;
    double offset_;
};

// Frame timing as game code reads it. Values change only between frames.
class Time {
public:
    static float DeltaTime();             // scaled seconds of the last frame
    static float UnscaledDeltaTime();     // real seconds of the last frame
    static float TimeSinceStart();        // scaled seconds since start
    static float UnscaledTime();          // real seconds since start
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values clamp to 0
    static int FrameCount();              // frames begun since start
    static int TargetFrameRate();         // -1: as fast as the display allows
    static void SetTargetFrameRate(int fps);
    static float MaximumDeltaTime();      // longest frame the engine accepts
    static void SetMaximumDeltaTime(float seconds);
    // The physics step, in seconds (0.02 unless set). Nothing is simulated
    // at this rate; formulas of thrown bodies use it as the step a force
    // acts for. Values that are not positive and finite are refused (logged).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // The wall clock: seconds since the epoch in UTC.
    static double UnixNow();
    static WallClock& Wall();
    static std::shared_ptr<WallClock> SharedWall();   // the installed clock (the system clock when none was)
    static void SetWallClock(std::shared_ptr<WallClock> clock);  // null: system clock

    // Engine side: begins a frame that lasted unscaledDelta real seconds.
    static void BeginFrame(float unscaledDelta);
    static void Reset();                  // back to frame 0, scale 1 (tests, start-up)
};

}  // namespace Engine
