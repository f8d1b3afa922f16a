#pragma once
// A widget fixture drawn offscreen: the real font's metrics, the offscreen
// backend and a main camera clearing to the scenes' paper colour, set up
// before Base's own SetUp (which builds the canvas) and taken down after it.

#include <optional>

#include "engine/core/engine.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/ui/font_metrics.h"
#include "tests/support/offscreen_shot.h"

namespace Testing {

template <class Base>
class WidgetShot : public Base {
protected:
    void SetUp() override {
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        shot.emplace();
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>()->backgroundColor = {0.98f, 0.965f, 0.933f, 1};
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        shot.reset();
        Engine::FontMetrics::SetCurrent(nullptr);
    }

    std::optional<Offscreen> shot;
};

}  // namespace Testing
