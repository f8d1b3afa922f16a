/*
 * Keeps the view's size, density and full-screen wish in plain globals without locking, starting
 * from the reference size.
 */
#include "engine/core/screen.h"

namespace Engine {

namespace {
int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;
float g_dpi = 96.0f;
bool g_fullScreen = false;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Dpi() { return g_dpi; }

// Each side is checked alone: SetSize(0, 720) keeps the width and sets the height to 720.
void Screen::SetSize(int width, int height) {
    if (width > 0) g_width = width;
    if (height > 0) g_height = height;
}

void Screen::SetFullScreen(bool fullScreen) { g_fullScreen = fullScreen; }
bool Screen::FullScreen() { return g_fullScreen; }

void Screen::SetDpi(float dpi) {
    if (dpi > 0) g_dpi = dpi;
}

}  // namespace Engine
