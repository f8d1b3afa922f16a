#pragma once
// The game view's size in pixels (the letterboxed area of the window, or the
// offscreen target). Headless runs default to the 640 x 1136 reference size.

namespace Engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);    // backends
    static void SetDpi(float dpi);
    // Whether the game asks for the whole screen. The desktop shell applies
    // a change on its next frame; offscreen and headless runs only keep it.
    static void SetFullScreen(bool fullScreen);
    static bool FullScreen();
    static constexpr int kReferenceWidth = 640;
    static constexpr int kReferenceHeight = 1136;
};

}  // namespace Engine
