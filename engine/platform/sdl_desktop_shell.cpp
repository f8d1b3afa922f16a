#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/desktop_shell.h"
#include "engine/prefs/prefs.h"
#include "engine/render/backends.h"
#include "engine/render/fonts.h"

namespace Engine {

namespace {

struct ShellState {
    SDL_Window* window = nullptr;
    DesktopShell::WindowHook hook;
    Rect viewport{0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight};
    float pixelRatio = 1.0f;   // drawable pixels per window coordinate
    bool minimised = false;
    bool fullScreen = false;   // the window's mode as last applied
};

ShellState& S() {
    static ShellState s;
    return s;
}

void UpdateViewport() {
    auto& s = S();
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(s.window, &ww, &wh);
    // Drawable pixels (more than window units on HiDPI screens): the
    // renderer's output once it exists.
    if (SDL_Renderer* renderer = SDL_GetRenderer(s.window)) SDL_GetRendererOutputSize(renderer, &dw, &dh);
    else SDL_GetWindowSizeInPixels(s.window, &dw, &dh);
    if (dw <= 0 || dh <= 0) {
        dw = ww;
        dh = wh;
    }
    s.pixelRatio = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    s.viewport = DesktopShell::FitViewport(dw, dh);
    Screen::SetSize(static_cast<int>(s.viewport.width), static_cast<int>(s.viewport.height));
    SdlInput::SetWindowView({s.viewport, s.pixelRatio, {static_cast<float>(ww), static_cast<float>(wh)}});
}

// A change of Screen::FullScreen since the last frame goes to the window.
void ApplyFullScreen() {
    auto& s = S();
    const bool wanted = Screen::FullScreen();
    if (wanted == s.fullScreen) return;
    if (SDL_SetWindowFullscreen(s.window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(fmt::format("window: full-screen mode not changed: {}", SDL_GetError()));
        Screen::SetFullScreen(s.fullScreen);
        return;
    }
    s.fullScreen = wanted;
    UpdateViewport();
}

void SetPaused(bool paused) {
    if (paused) InputFeed::ReleaseAll();
    World::Get().SetPaused(paused);
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            S().minimised = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            S().minimised = false;
            UpdateViewport();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateViewport(); break;
        default: break;
    }
}

// Pumps pending events; false once the window was closed.
bool Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            default: SdlInput::HandleEvent(e); break;  // input events into the snapshot
        }
    }
    return true;
}

// Runs this program again in this process; returns only when it can't.
int Restart(const std::vector<std::string>& arguments) {
    // The save file is closed (what was written committed) before the new
    // program opens it.
    Prefs::UseMemory();
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    if (argv.empty()) argv.push_back(const_cast<char*>("kanagrid"));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "kanagrid: can't start the game again: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

void DesktopShell::SetWindowHook(WindowHook hook) { S().hook = std::move(hook); }

Rect DesktopShell::Viewport() { return S().viewport; }

Rect DesktopShell::FitViewport(int drawableWidth, int drawableHeight) {
    const float aspect = static_cast<float>(Screen::kReferenceWidth) / static_cast<float>(Screen::kReferenceHeight);
    float w = static_cast<float>(drawableWidth);
    float h = static_cast<float>(drawableHeight);
    if (w / std::max(h, 1.0f) > aspect) {
        w = std::floor(h * aspect);
    } else {
        h = std::floor(w / aspect);
    }
    return {std::floor((static_cast<float>(drawableWidth) - w) / 2), std::floor((static_cast<float>(drawableHeight) - h) / 2), w, h};
}

Vector2 DesktopShell::WindowToView(float x, float y) { return SdlInput::WindowToView(x, y); }

int DesktopShell::Run(const ShellOptions& options) {
    auto& s = S();
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SdlInput::SetHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "kanagrid: can't start the video system: %s\n", SDL_GetError());
        return 1;
    }

    // The tallest window of the reference aspect that fits the usable screen.
    SDL_Rect usable{0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    int height = std::min(Screen::kReferenceHeight, static_cast<int>(static_cast<float>(usable.h) * 0.92f));
    int width = height * Screen::kReferenceWidth / Screen::kReferenceHeight;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s.window) {
        std::fprintf(stderr, "kanagrid: can't open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(s.window, Screen::kReferenceWidth / 4, Screen::kReferenceHeight / 4);
    // Drawing into the window and sound through SDL_mixer; without either
    // the game runs on (blank or silent), as the null backends.
    Graphics::SetBackend(MakeWindowBackend(s.window, &DesktopShell::Viewport));
    Audio::SetBackend(Audio::MakeMixerBackend());
    if (Fonts::Available()) FontMetrics::SetCurrent(Fonts::Metrics());
    s.fullScreen = options.fullscreen;
    Screen::SetFullScreen(options.fullscreen);
    UpdateViewport();
    if (s.hook) s.hook(s.window);

    World& world = World::Get();
    if (!options.firstScene.empty() && world.RequestLoad(options.firstScene)) world.ApplyPendingLoad();

    SystemFrameClock clock;
    double last = clock.Seconds();
    while (!Application::QuitRequested()) {
        if (!Pump()) break;
        ApplyFullScreen();
        SdlInput::SyncTextInput();  // text input (and the IME) only while a text field is focused
        if (s.minimised) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = clock.Seconds();
            continue;
        }
        const double now = clock.Seconds();
        world.Frame(static_cast<float>(now - last));
        last = now;
        // Pace to the target frame rate (60 when none is set).
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        const double next = now + 1.0 / fps;
        const double wait = next - clock.Seconds();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }

    World::Reset();
    Audio::SetBackend(nullptr);
    Graphics::SetBackend(nullptr);   // the renderer goes before its window
    SDL_StopTextInput();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_Quit();
    if (Application::RestartRequested()) return Restart(options.arguments);
    return 0;
}

}  // namespace Engine
