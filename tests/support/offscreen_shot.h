#pragma once
// Offscreen frames for the screenshot checks: the backend installed for a
// test, the image kept (in KANAGRID_SCREENSHOT_DIR when set) for a look, and
// ink found by rows and columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/backends.h"
#include "tests/support/temp_dir.h"

namespace Testing {

class Offscreen {
public:
    Offscreen() {
        auto backend = std::make_unique<Engine::OffscreenBackend>();
        target_ = backend.get();
        Engine::Graphics::SetBackend(std::move(backend));
    }
    ~Offscreen() { Engine::Graphics::SetBackend(nullptr); }
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    const Engine::Texture& Image() const { return target_->Image(); }
    void Keep(const std::string& file) const {
        const char* dir = std::getenv("KANAGRID_SCREENSHOT_DIR");
        EXPECT_TRUE(Engine::SavePng(Image(), (dir ? std::filesystem::path(dir) : temp_.Path()) / file));
    }

private:
    Engine::OffscreenBackend* target_ = nullptr;
    TempDir temp_;
};

// The pixel under a screen point (bottom-left origin, y up).
inline Engine::Color32 ScreenPixel(const Engine::Texture& image, Engine::Vector2 p) {
    return Engine::PixelAt(image, static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
}

// Pixels of a screen rectangle for which `test` holds.
inline int CountPixels(const Engine::Texture& image, const Engine::Rect& r,
                       const std::function<bool(Engine::Color32)>& test) {
    int n = 0;
    for (float y = r.yMin(); y < r.yMax(); ++y)
        for (float x = r.xMin(); x < r.xMax(); ++x) n += test(ScreenPixel(image, {x, y})) ? 1 : 0;
    return n;
}

// Pixels for which `ink` holds, as an inclusive box; empty when none.
struct InkBox {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
    int Width() const { return Empty() ? 0 : x1 - x0 + 1; }
    int Height() const { return Empty() ? 0 : y1 - y0 + 1; }
    void Add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

inline InkBox FindInk(const Engine::Texture& image, const std::function<bool(Engine::Color32)>& ink) {
    InkBox box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (ink(Engine::PixelAt(image, x, y))) box.Add(x, y);
    return box;
}

// Horizontal bands of rows holding ink, top to bottom, each with the box of
// its ink.
inline std::vector<InkBox> InkBands(const Engine::Texture& image, const std::function<bool(Engine::Color32)>& ink) {
    std::vector<InkBox> bands;
    bool inBand = false;
    for (int y = 0; y < image.height; ++y) {
        InkBox row;
        for (int x = 0; x < image.width; ++x)
            if (ink(Engine::PixelAt(image, x, y))) row.Add(x, y);
        if (row.Empty()) {
            inBand = false;
            continue;
        }
        if (!inBand) bands.emplace_back();
        inBand = true;
        bands.back().Add(row.x0, y);
        bands.back().Add(row.x1, y);
    }
    return bands;
}

}  // namespace Testing
