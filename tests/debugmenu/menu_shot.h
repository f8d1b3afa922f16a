#pragma once
// A scene fixture with offscreen frames drawn with the real font, for
// looking at a scene's debug menu by pixels. GUI rectangles are y down, as
// the image's rows.

#ifdef KANAGRID_DEBUG

#include <memory>

#include "engine/render/backends.h"
#include "engine/render/fonts.h"
#include "engine/ui/font_metrics.h"
#include "tests/support/offscreen_shot.h"

namespace DebugMenuTaps {

template <class Fixture>
class MenuShot : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();   // a new world: the backend comes after it
        shot = std::make_unique<Testing::Offscreen>();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
    }
    void TearDown() override {
        Engine::FontMetrics::SetCurrent(nullptr);
        shot.reset();
        Fixture::TearDown();
    }
    // Pixels of a GUI rectangle for which test holds.
    int Count(const Engine::Rect& r, bool (*test)(Engine::Color32)) const {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
                n += test(Engine::PixelAt(shot->Image(), x, y)) ? 1 : 0;
        return n;
    }
    bool DarkAt(int x, int y) const { return Dark(Engine::PixelAt(shot->Image(), x, y)); }
    static bool Light(Engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool Dark(Engine::Color32 c) { return c.r < 120 && c.g < 120 && c.b < 120; }
    std::unique_ptr<Testing::Offscreen> shot;
};

}  // namespace DebugMenuTaps

#endif  // KANAGRID_DEBUG
