#pragma once
// The frame's drawing: the render service builds the draw list every frame
// and hands it to the current backend.
//
// In the frame (engine/core/world.h): at Render the list is reset to the
// screen size and filled from the cameras (in increasing depth: each one's
// meshes through the mesh pass, its particles, then its 2D sprite
// renderers) and then the canvases, a camera that draws in canvas order
// among them (camera.h); at Gui the immediate-mode GUI pass
// appends its items (the fade cover last); at Present the backend draws the
// finished list, which then stays readable as the last frame (tests, screen
// capture).
//
// The backend is process-wide (the window outlives scene loads and world
// resets); the null backend draws nothing and is the default. A world builds
// frames once its render service exists: SetBackend and the GUI pass make it
// (after a world reset, set the backend again).

#include <memory>
#include <string_view>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/draw_list.h"

namespace Engine {

// ---- Backends ---------------------------------------------------------------
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view Name() const = 0;
    // Draws one finished frame.
    virtual void Present(const DrawList& frame) = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    std::string_view Name() const override { return "null"; }
    void Present(const DrawList& /*frame*/) override { ++frames_; }
    int Frames() const { return frames_; }

private:
    int frames_ = 0;
};

class Graphics {
public:
    static RenderBackend& Backend();
    // Replaces the backend and makes sure the current world draws frames;
    // null puts the null backend back and leaves the world alone.
    static void SetBackend(std::unique_ptr<RenderBackend> backend);
    // The last frame handed to the backend (empty before the first).
    static const DrawList& LastFrame();
    // The colour under everything when there is no main camera (which clears
    // to its own background colour); the letterbox bars stay black.
    static Color BackgroundColor();
    static void SetBackgroundColor(Color c);
    // Shifts the whole game view inside the window by this many drawable
    // pixels (x right, y down) while it is not zero: the desktop's stand-in
    // for a vibration. Only the window backend moves; offscreen images and
    // screen captures do not.
    static Vector2 ViewNudge();
    static void SetViewNudge(Vector2 pixels);
};

// ---- The per-world frame builder ----------------------------------------------
class RenderService final : public WorldService {
public:
    DrawList& Frame() { return frame_; }      // the list being built
    void OnPhase(FramePhase phase) override;

private:
    DrawList frame_;
};

}  // namespace Engine
