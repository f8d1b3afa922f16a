#pragma once
// Headless harness: a fresh world per test, fixed frame times stepped by
// hand, a fixed wall clock and time zone, and input injection.
//
//   Engine::Testing::Harness h;          // 1/60 s frames, 2024-01-01 UTC
//   h.LoadScene("MainScene");
//   h.Step(30);
//
// The destructor destroys the world (every OnDestroy runs) and restores the
// clocks, the time zone, the input state, the main-thread queue, the screen
// size (640 x 1136) and the font metrics (the fixed ones).
//
// While a harness lives, Application::OpenURL hands its addresses to the
// harness (OpenedUrls) instead of starting a browser, and the debug-build
// check gives the build's own answer unless a test overrides it, and a quit
// or restart request (Application::Restart) is only recorded. The phone
// services (engine/platform) are their null or log-only forms unless a test
// installs others. All of these are put back afterwards.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/vector.h"

namespace Engine::Testing {

class Harness {
public:
    explicit Harness(float frameSeconds = 1.0f / 60.0f);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Builds the scene at once (no frame is run).
    bool LoadScene(const std::string& name);
    // Runs frames of the fixed frame time; the wall clock moves with them.
    void Step(int frames = 1);
    // Runs frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds);
    // Runs frames until done holds, at most maxFrames; whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 300);
    void SetFrameTime(float seconds) { frameSeconds_ = seconds; }
    float FrameTime() const { return frameSeconds_; }

    // ---- Date and time zone -------------------------------------------------
    void SetUnixTime(double unixSeconds);
    double UnixTime() const;
    // Sets TZ for the process ("Asia/Tokyo", "UTC"); restored afterwards.
    void SetTimeZone(const std::string& tz);

    // ---- Input --------------------------------------------------------------
    // A left-button press and release at a screen point (bottom-left origin),
    // over two frames: down in the first, up in the second.
    void Tap(Vector2 screenPoint);
    void PressKey(int keyCode);   // an Engine::KeyCode value, pressed for one frame
    // Moves the mouse to the point (no button) and runs a frame.
    void Hover(Vector2 screenPoint);
    // A left-button drag: press at `from` (one frame), move in `moveFrames`
    // even steps to `to` (a frame each), release there (one frame).
    void Drag(Vector2 from, Vector2 to, int moveFrames = 4);
    // The left button put down at a point and held over the frames that
    // follow, until Release lifts it there; each runs one frame.
    void Press(Vector2 screenPoint);
    void Release(Vector2 screenPoint);
    // Text typed (committed) in one frame.
    void TypeText(const std::string& utf8);

    // ---- Services -----------------------------------------------------------
    // Every address Application::OpenURL accepted, in order.
    const std::vector<std::string>& OpenedUrls() const { return *openedUrls_; }
    // Whether the game asked to be started again (Application::Restart).
    bool RestartRequested() const;

private:
    float frameSeconds_;
    std::shared_ptr<FixedWallClock> wall_;
    std::string savedTz_;
    bool hadTz_ = false;
    bool tzChanged_ = false;
    std::shared_ptr<std::vector<std::string>> openedUrls_ = std::make_shared<std::vector<std::string>>();
    std::function<bool(const std::string&)> previousOpener_;
};

}  // namespace Engine::Testing
