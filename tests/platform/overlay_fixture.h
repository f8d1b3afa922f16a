#pragma once
// What the player sees of a desktop form's overlay: the world drawn
// offscreen with the real font, a main camera over the game's paper colour,
// an event system for taps, and a game canvas whose button over the whole
// view counts the taps that reach the game.

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/backends.h"
#include "engine/render/camera.h"
#include "engine/render/fonts.h"
#include "engine/ui/ui.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTest {

class OverlayFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Engine::FontMetrics::SetCurrent(Engine::Fonts::Metrics());
        auto offscreen = std::make_unique<Engine::OffscreenBackend>();
        target = offscreen.get();
        Engine::Graphics::SetBackend(std::move(offscreen));
        auto* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->backgroundColor = kPaper;
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();

        auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("GameCanvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* buttonObject = Engine::GameObject::Create<Engine::RectTransform>("GameButton", canvas->GetTransform());
        auto* rect = buttonObject->GetTransformAs<Engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        buttonObject->AddComponent<Engine::Image>()->SetColor(kPaper);
        buttonObject->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++gameTaps; });
    }
    void TearDown() override {
        Engine::Graphics::SetBackend(nullptr);
        Engine::FontMetrics::SetCurrent(nullptr);
        PlatformFixture::TearDown();
    }

    // The object with this name under the named root (depth first).
    static Engine::GameObject* Part(const std::string& rootName, const std::string& name) {
        Engine::GameObject* root = Engine::GameObject::Find(rootName);
        if (!root) return nullptr;
        for (auto* t : root->GetComponentsInChildren<Engine::RectTransform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }
    static Engine::Vector2 Centre(Engine::GameObject* go) {
        return go->GetTransformAs<Engine::RectTransform>()->ScreenRect().center();
    }
    static Engine::Rect ScreenRect(Engine::GameObject* go) {
        return go->GetTransformAs<Engine::RectTransform>()->ScreenRect();
    }
    // The pixel at a screen point (y up).
    Engine::Color32 At(float x, float y) const {
        const auto& image = target->Image();
        return Engine::PixelAt(image, static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    }
    // Dark pixels (text) inside a screen rectangle.
    int InkIn(const Engine::Rect& r, int threshold) const {
        int ink = 0;
        for (float y = r.yMin(); y < r.yMax(); ++y)
            for (float x = r.xMin(); x < r.xMax(); ++x) ink += At(x, y).r < threshold ? 1 : 0;
        return ink;
    }
    int LightIn(const Engine::Rect& r) const {
        int light = 0;
        for (float y = r.yMin(); y < r.yMax(); ++y)
            for (float x = r.xMin(); x < r.xMax(); ++x) light += At(x, y).r > 200 ? 1 : 0;
        return light;
    }
    void Save(const std::string& name) {
        const char* keep = std::getenv("KANAGRID_SCREENSHOT_DIR");   // keeps the picture for a look
        EXPECT_TRUE(Engine::SavePng(target->Image(), (keep ? std::filesystem::path(keep) : data.Path()) / name));
    }

    static constexpr Engine::Color kPaper{0.98f, 0.965f, 0.933f, 1};
    Engine::OffscreenBackend* target = nullptr;
    int gameTaps = 0;
};

}  // namespace PlatformTest
