#pragma once
// A harness with a debug menu whose items a test chooses, the scene's event
// system under the menu's object and a full-screen game button that counts
// its taps; GUI rectangles (y down) are tapped at their centres.

#ifdef KANAGRID_DEBUG

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Client/Framework/Debugs/DebugMenuBase.h"
#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui.h"

namespace DebugMenuTest {

using Client::Framework::Debugs::DebugMenuBase;

class TestMenu : public DebugMenuBase {
    ENGINE_COMPONENT(TestMenu, "DebugMenuTest.TestMenu")

public:
    std::function<void(TestMenu&)> setup;   // empty: the base items
    void SetupDebugMenu() override {
        if (setup) setup(*this);
        else DebugMenuBase::SetupDebugMenu();
    }
};

// The screen point (y up) at the centre of a GUI rectangle (y down).
inline Engine::Vector2 Centre(const Engine::Rect& guiRect) {
    const Engine::Vector2 c = guiRect.center();
    return {c.x, static_cast<float>(Engine::Screen::Height()) - c.y};
}

// This frame's GUI elements of a type and text, in drawing order.
inline std::vector<Engine::GuiElement> Drawn(Engine::GuiElementType type, const std::string& text) {
    std::vector<Engine::GuiElement> found;
    for (const auto& e : Engine::Gui::Elements())
        if (e.type == type && e.text == text) found.push_back(e);
    return found;
}

inline std::vector<Engine::GuiElement> Drawn(Engine::GuiElementType type) {
    std::vector<Engine::GuiElement> found;
    for (const auto& e : Engine::Gui::Elements())
        if (e.type == type) found.push_back(e);
    return found;
}

class MenuFixture : public ::testing::Test {
protected:
    // The menu, its items set by setup (null: the base items), started.
    template <class Menu = TestMenu>
    Menu* MakeMenu(std::function<void(TestMenu&)> setup = nullptr) {
        auto* go = Engine::GameObject::Create("Debug");
        Menu* menu = go->AddComponent<Menu>();
        if constexpr (std::is_same_v<Menu, TestMenu>) menu->setup = std::move(setup);
        events = Engine::GameObject::Create("EventSystem", go->GetTransform());
        events->AddComponent<Engine::EventSystem>();
        auto* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* button = Engine::GameObject::Create<Engine::RectTransform>("GameButton", canvas->GetTransform());
        auto* rect = button->GetTransformAs<Engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        button->AddComponent<Engine::Image>();
        button->AddComponent<Engine::Button>()->onClick.AddListener([this] { ++gameTaps; });
        h.Step();
        return menu;
    }

    // Taps the menu's open button (at (5, 5), 100 x 50); the menu is drawn
    // from the next frame, which runs too.
    void Open() {
        h.Tap(Centre({5, 5, 100, 50}));
        h.Step();
    }
    // Taps the first drawn button with this text; false when none is drawn.
    bool TapButton(const std::string& text) {
        const auto buttons = Drawn(Engine::GuiElementType::Button, text);
        if (buttons.empty()) return false;
        h.Tap(Centre(buttons.front().rect));
        return true;
    }

    Engine::Testing::Harness h;
    Engine::GameObject* events = nullptr;   // the scene's event system, under the menu
    int gameTaps = 0;
};

}  // namespace DebugMenuTest

#endif  // KANAGRID_DEBUG
