#pragma once
// The drawing backends over SDL_Renderer: the window, and the offscreen
// target (SDL's software renderer on a memory surface: no window and no video
// device). Both draw a list the same way; the null backend is in graphics.h.
//
// Images are Texture values (RGBA bytes, rows from the top).

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/graphics.h"
#include "engine/resources/sprite.h"

namespace Engine {

namespace Detail {
class SdlDrawer;
}

// ---- Window -----------------------------------------------------------------
// Draws into the window's game view, the rectangle viewport() answers in
// drawable pixels with a top-left origin (letterbox bars black). Null, with a
// log line, when no renderer can be made.
std::unique_ptr<RenderBackend> MakeWindowBackend(void* sdlWindow, std::function<Rect()> viewport);

// ---- Offscreen --------------------------------------------------------------
class OffscreenBackend final : public RenderBackend {
public:
    OffscreenBackend();
    ~OffscreenBackend() override;
    std::string_view Name() const override { return "offscreen"; }
    // Draws the frame into an image of the frame's size.
    void Present(const DrawList& frame) override;
    // The last image drawn (0 x 0 before the first frame).
    const Texture& Image() const { return image_; }
    int Frames() const { return frames_; }

private:
    std::unique_ptr<Detail::SdlDrawer> drawer_;
    Texture image_{0, 0, "offscreen", {}};
    int frames_ = 0;
};

// Draws one list into a new image, without a window.
Texture RenderOffscreen(const DrawList& list);

// ---- Images ---------------------------------------------------------------
// The pixel at (x, y) from the top left; clear black outside the image.
Color32 PixelAt(const Texture& image, int x, int y);
// Writes a PNG (to a temporary file beside it, then renamed over the target).
// False, with a log line, when the image is empty or the file can't be written.
bool SavePng(const Texture& image, const std::filesystem::path& file);

}  // namespace Engine
