/*
 * Draws Graphics::LastFrame() again through RenderOffscreen; an empty frame gives a 0 x 0 image,
 * which SavePng refuses to write.
 */
#include "engine/render/screen_capture.h"

#include "engine/render/backends.h"
#include "engine/render/graphics.h"

namespace Engine {

Texture ScreenCapture::CaptureScreenshotAsTexture() { return RenderOffscreen(Graphics::LastFrame()); }

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file) { return SavePng(CaptureScreenshotAsTexture(), file); }

}  // namespace Engine
