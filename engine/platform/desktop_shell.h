#pragma once
// The desktop shell: one SDL window with the 640 x 1136 aspect, the event
// pump that fills the input snapshot, frame pacing, and the application pause
// on focus loss or minimising.
//
// The game view is the largest rectangle of the reference aspect centred in
// the window's drawable area (letterbox); Engine::Screen reports its size,
// and mouse and touch positions are converted into it (bottom-left origin).

#include <functional>
#include <string>
#include <vector>

#include "engine/math/rect.h"

namespace Engine {

struct ShellOptions {
    std::string title = "kanagrid";
    std::string firstScene;        // loaded before the first frame
    bool fullscreen = false;       // desktop fullscreen
    std::vector<std::string> arguments;   // the command line, program first: a restart runs it again
};

class DesktopShell {
public:
    // Opens the window and runs frames until the window is closed or
    // Application::Quit is called. Returns the process exit code. After
    // Application::Restart the window is closed, the preference store
    // closed, and this program runs again in this process with the same
    // arguments; only a failure to do so returns (1).
    static int Run(const ShellOptions& options);

    // Called once the window exists and the window's drawing and the mixer's
    // sound are attached, with the SDL_Window*.
    using WindowHook = std::function<void(void* sdlWindow)>;
    static void SetWindowHook(WindowHook hook);

    // The game view inside the drawable area, in drawable pixels (top-left origin).
    static Rect Viewport();
    // Window (SDL event) coordinates to game-view pixels with a bottom-left origin.
    static Vector2 WindowToView(float x, float y);

    // The viewport for a drawable size: the centred rectangle of the
    // reference aspect.
    static Rect FitViewport(int drawableWidth, int drawableHeight);
};

}  // namespace Engine
