/*
 * Runs each frame from an empty draw list to the backend. At Render the service resets its list to
 * the screen size and background and collects the scene; whatever is appended through Frame()
 * before Present is drawn with it. Backend, last frame, background and nudge live in one
 * process-wide state, apart from the per-world service.
 */
#include "engine/render/graphics.h"

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/internal/collect.h"

namespace Engine {

namespace {

struct GraphicsState {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullRenderBackend>();
    DrawList last;
    Color background = Color::Black;
    Vector2 nudge{0, 0};
};

GraphicsState& G() {
    static GraphicsState g;
    return g;
}

// The main camera clears to its colour; without one, the set colour.
Color Background() {
    if (const Camera* main = Camera::Main()) {
        Color c = main->backgroundColor;
        // Forced opaque, since a camera's default background has alpha 0.
        c.a = 1;
        return c;
    }
    return G().background;
}

}  // namespace

RenderBackend& Graphics::Backend() { return *G().backend; }

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) {
        G().backend = std::make_unique<NullRenderBackend>();
        return;
    }
    G().backend = std::move(backend);
    World::Get().Service<RenderService>();
}

const DrawList& Graphics::LastFrame() { return G().last; }

Color Graphics::BackgroundColor() { return G().background; }

void Graphics::SetBackgroundColor(Color c) { G().background = c; }

Vector2 Graphics::ViewNudge() { return G().nudge; }

void Graphics::SetViewNudge(Vector2 pixels) { G().nudge = pixels; }

void RenderService::OnPhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Render:
            frame_.Reset(Screen::Width(), Screen::Height(), Background());
            Detail::CollectFrame(frame_);
            break;
        case FramePhase::Present:
            G().backend->Present(frame_);
            // Swapping avoids copying the items. frame_ then holds the frame before this one until
            // the next Render resets it.
            std::swap(G().last, frame_);
            break;
        default: break;
    }
}

}  // namespace Engine
