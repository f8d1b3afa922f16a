/*
 * Drives the engine frame by frame for tests, with a fixed wall clock and simulated input.
 * Construction and destruction both put shared engine state back to known values, so one test
 * doesn't leak into the next. Input helpers feed InputFeed first and then call Step, because the
 * world sees the input in the frame that follows. Step advances the wall clock and the world
 * together, and the other timing helpers are built on it.
 */
#include "engine/testing/harness.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/application.h"
#include "engine/core/main_thread.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/ads.h"
#include "engine/platform/analytics.h"
#include "engine/platform/platform_dialogs.h"
#include "engine/platform/play_recording.h"
#include "engine/platform/remote_config.h"
#include "engine/platform/review.h"
#include "engine/platform/tracking_prompt.h"
#include "engine/platform/vibration.h"
#include "engine/ui/font_metrics.h"

namespace Engine::Testing {

namespace {
constexpr double kDefaultDate = 1704067200.0;  // 2024-01-01 00:00:00 UTC

// Back to the null (or log-only) forms of the phone services.
void ResetPlatformServices() {
    Analytics::Use(nullptr);
    RemoteConfig::Use(nullptr);
    Ads::Use(nullptr);
    Vibration::Use(nullptr);
    PlatformDialogs::Use(nullptr);
    Review::Use(nullptr);
    TrackingPrompt::Use(nullptr);
    PlayRecording::Use(nullptr);
}
}  // namespace

Harness::Harness(float frameSeconds) : frameSeconds_(frameSeconds), wall_(std::make_shared<FixedWallClock>(kDefaultDate)) {
    World::Reset();
    Time::Reset();
    Time::SetWallClock(wall_);
    InputFeed::Reset();
    MainThread::Clear();
    // A fixed seed gives each test the same random sequence.
    Random::InitState(12345);
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    Screen::SetFullScreen(false);
    FontMetrics::SetCurrent(nullptr);
    // URLs are recorded and reported as opened without leaving the test. The previous opener is
    // kept for the destructor to put back.
    previousOpener_ = Application::SetUrlOpener([urls = openedUrls_](const std::string& url) {
        urls->push_back(url);
        return true;
    });
    Application::SetDebugBuildOverride(std::nullopt);
    Application::ClearRequests();
    ResetPlatformServices();
    World::Get();
}

Harness::~Harness() {
    // The world goes first, while the test's fakes are still installed. After
    // ResetPlatformServices, raw pointers returned by their Install calls must not be used.
    World::Reset();
    ResetPlatformServices();
    Time::Reset();
    Time::SetWallClock(nullptr);
    InputFeed::Reset();
    MainThread::Clear();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    FontMetrics::SetCurrent(nullptr);
    Application::SetUrlOpener(std::move(previousOpener_));
    Application::SetDebugBuildOverride(std::nullopt);
    Application::ClearRequests();
    if (tzChanged_) {
        // hadTz_ separates a TZ that was unset from one that was set but empty, as the two mean
        // different things to the C library.
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
}

bool Harness::LoadScene(const std::string& name) {
    World& world = World::Get();
    if (!world.RequestLoad(name)) return false;
    // Applied at once, so the scene is in place without stepping a frame.
    world.ApplyPendingLoad();
    return true;
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame, so code running in that frame reads the new date.
        wall_->Advance(frameSeconds_);
        World::Get().Frame(frameSeconds_);
    }
}

// The condition is tested before each frame and once more after the last. With maxFrames 3 there
// are up to four tests and three frames; with 0 there is one test and no frame.
bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void Harness::StepSeconds(float seconds) {
    // The small margin absorbs rounding in the summed frame times. With frames of 0.02, 0.1
    // seconds should take five; a sum just short of 0.1 would otherwise cost a sixth.
    const double target = static_cast<double>(Time::UnscaledTime()) + seconds - 1e-6;
    while (static_cast<double>(Time::UnscaledTime()) < target) Step();
}

bool Harness::RestartRequested() const { return Application::RestartRequested(); }

void Harness::SetUnixTime(double unixSeconds) { wall_->Set(unixSeconds); }
double Harness::UnixTime() const { return wall_->UnixSeconds(); }

void Harness::SetTimeZone(const std::string& tz) {
    // Only the first call saves the original zone, so repeated calls don't replace it with a
    // test's own value.
    if (!tzChanged_) {
        const char* old = std::getenv("TZ");
        hadTz_ = old != nullptr;
        if (old) savedTz_ = old;
        tzChanged_ = true;
    }
    setenv("TZ", tz.c_str(), 1);
    tzset();
}

// Press and release fall in separate frames, so the world sees the button held for one frame.
// PressKey does the same with a key.
void Harness::Tap(Vector2 screenPoint) {
    InputFeed::MouseMove(screenPoint);
    InputFeed::MouseButton(0, true);
    Step();
    InputFeed::MouseButton(0, false);
    Step();
}

void Harness::PressKey(int keyCode) {
    InputFeed::Key(static_cast<KeyCode>(keyCode), true);
    Step();
    InputFeed::Key(static_cast<KeyCode>(keyCode), false);
    Step();
}

void Harness::Hover(Vector2 screenPoint) {
    InputFeed::MouseMove(screenPoint);
    Step();
}

// The button stays down after this call, until Release or another helper lifts it.
void Harness::Press(Vector2 screenPoint) {
    InputFeed::MouseMove(screenPoint);
    InputFeed::MouseButton(0, true);
    Step();
}

void Harness::Release(Vector2 screenPoint) {
    InputFeed::MouseMove(screenPoint);
    InputFeed::MouseButton(0, false);
    Step();
}

void Harness::Drag(Vector2 from, Vector2 to, int moveFrames) {
    InputFeed::MouseMove(from);
    InputFeed::MouseButton(0, true);
    Step();
    for (int i = 1; i <= moveFrames; ++i) {
        // Starting at 1 makes the last move land on the target: from x 0 to 10 in 4 moves gives
        // 2.5, 5, 7.5 and 10. With the press and release frames, a drag takes moveFrames + 2
        // frames.
        InputFeed::MouseMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moveFrames)));
        Step();
    }
    // Needed when moveFrames is 0, where the loop never moves the pointer and the release must
    // still happen at the target.
    InputFeed::MouseMove(to);
    InputFeed::MouseButton(0, false);
    Step();
}

void Harness::TypeText(const std::string& utf8) {
    InputFeed::Text(utf8);
    Step();
}

}  // namespace Engine::Testing
