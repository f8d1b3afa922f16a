#pragma once
// Screen capture: the last frame drawn again through the offscreen backend,
// written as a PNG, whatever backend shows the game.

#include <filesystem>

#include "engine/resources/sprite.h"

namespace Engine {

class ScreenCapture {
public:
    // The last frame as an image (0 x 0 before the first frame).
    static Texture CaptureScreenshotAsTexture();
    // False, with a log line, before the first frame or when the file can't
    // be written.
    static bool CaptureScreenshot(const std::filesystem::path& file);
};

}  // namespace Engine
