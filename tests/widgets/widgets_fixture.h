#pragma once
// A root canvas with an event system on the harness screen, the scene
// data's widget templates registered, and pointer helpers that hold the
// left button over several frames.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"
#include "tests/support/packaged_texts.h"
#include "tests/support/ui_canvas.h"

namespace WidgetsTest {

::testing::AssertionResult Near(Engine::Color a, Engine::Color b, float eps = 1e-4f);
::testing::AssertionResult Near(Engine::Vector3 a, Engine::Vector3 b, float eps = 1e-4f);

class WidgetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::UseMemory();
        Client::Scenes::RegisterResultWidgetTemplates();
        Client::Scenes::RegisterLoadingTemplates();
        canvas = ::Testing::BuildCanvas();
    }
    void TearDown() override { Engine::World::Reset(); }

    // An image at r (from the canvas's bottom left) with a button, a child
    // text "Label" and a child image "Icon".
    Engine::Button* MakeButton(const char* name, const Engine::Rect& r) const {
        Engine::RectTransform* rect = Client::Scenes::Box(name, canvas, r);
        rect->GetGameObject()->AddComponent<Engine::Image>();
        auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
        Client::Scenes::Label(Client::Scenes::Stretched("Label", rect), 14, Engine::Color::White);
        auto* icon = Client::Scenes::Stretched("Icon", rect)->GetGameObject()->AddComponent<Engine::Image>();
        icon->SetRaycastTarget(false);
        return button;
    }
    template <class T>
    static T* Part(const Engine::Component* owner, const char* child) {
        Engine::Transform* t = owner->GetTransform()->Find(child);
        return t ? t->GetGameObject()->GetComponent<T>() : nullptr;
    }
    static Engine::Vector2 Middle(const Engine::Component* c) {
        return c->GetGameObject()->GetTransformAs<Engine::RectTransform>()->ScreenRect().center();
    }

    // The left button goes down (or up) at p in the next frame.
    void Press(Engine::Vector2 p) {
        Engine::InputFeed::MouseMove(p);
        Engine::InputFeed::MouseButton(0, true);
        h.Step();
    }
    void MoveTo(Engine::Vector2 p) {
        Engine::InputFeed::MouseMove(p);
        h.Step();
    }
    void Release(Engine::Vector2 p) {
        Engine::InputFeed::MouseMove(p);
        Engine::InputFeed::MouseButton(0, false);
        h.Step();
    }
    // Steps until pred holds (at most `frames` frames); false if it never did.
    bool StepUntil(const std::function<bool()>& pred, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            h.Step();
        }
        return pred();
    }
    // Loads the UI sheet through the resource manager (a few frames).
    void LoadUiSheet() {
        auto* resources = Client::Framework::Core::ResourceManager::Instance();
        resources->LoadSpriteSheets({Client::Scenes::kUiSpriteSheet});
        bool loaded = false;
        resources->ResourcesLoaded([&] { loaded = true; });
        StepUntil([&] { return loaded; }, 20);
        ASSERT_TRUE(loaded);
    }

    Engine::Testing::Harness h;
    Engine::LogCapture log;
    Engine::RectTransform* canvas = nullptr;
};

// The same, with the packaged localisation table and the text service
// ready in the device language `locale`.
class TextsFixture : public WidgetsFixture {
protected:
    void SetUp() override {
        texts.emplace(locale);
        ASSERT_TRUE(texts->Loaded());
        WidgetsFixture::SetUp();
        Client::Framework::Localizations::LocalizeManager::Instance()->Initialize();
    }
    void TearDown() override {
        WidgetsFixture::TearDown();
        texts.reset();
    }
    static std::string Text(const char* key) {
        return Client::Framework::Localizations::LocalizeManager::Instance()->GetText(key);
    }

    const char* locale = "ja_JP.UTF-8";
    std::optional<::Testing::PackagedTexts> texts;
};

}  // namespace WidgetsTest
