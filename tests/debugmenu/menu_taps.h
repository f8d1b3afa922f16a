#pragma once
// A scene's debug menu driven as a player does, by taps on what the GUI pass
// drew (GUI rectangles are y down; taps are screen points, y up).

#ifdef KANAGRID_DEBUG

#include <optional>
#include <string>

#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"

namespace DebugMenuTaps {

inline Engine::Vector2 GuiPoint(const Engine::Rect& r) {
    return {r.center().x, static_cast<float>(Engine::Screen::Height()) - r.center().y};
}

// The first element of this frame with the type and text; null when none.
inline const Engine::GuiElement* Drawn(Engine::GuiElementType type, const std::string& text) {
    for (const auto& e : Engine::Gui::Elements())
        if (e.type == type && e.text == text) return &e;
    return nullptr;
}

// Taps the open button (at (5, 5), 100 x 50); the menu is drawn from the
// next frame, which runs too.
inline void Open(Engine::Testing::Harness& h) {
    h.Tap(GuiPoint({5, 5, 100, 50}));
    h.Step();
}

// Taps the drawn button with this text; false when none is drawn.
inline bool TapButton(Engine::Testing::Harness& h, const std::string& text) {
    const Engine::GuiElement* button = Drawn(Engine::GuiElementType::Button, text);
    if (!button) return false;
    h.Tap(GuiPoint(button->rect));
    return true;
}

// Opens the menu and taps the entry's button; false when it is not drawn.
inline bool Entry(Engine::Testing::Harness& h, const std::string& name) {
    Open(h);
    return TapButton(h, name);
}

// Opens the menu, types the text into the entry's field (the last field
// drawn before its button), replacing what it held, and taps the button;
// false when the field or the button is not drawn.
inline bool Enter(Engine::Testing::Harness& h, const std::string& name, const std::string& text) {
    Open(h);
    std::optional<Engine::Rect> field;
    for (const auto& e : Engine::Gui::Elements()) {
        if (e.type == Engine::GuiElementType::TextField) field = e.rect;
        if (e.type == Engine::GuiElementType::Button && e.text == name) break;
    }
    if (!field) return false;
    h.Tap(GuiPoint(*field));
    for (int i = 0; i < 16; ++i) h.PressKey(static_cast<int>(Engine::KeyCode::Backspace));
    h.TypeText(text);
    return TapButton(h, name);
}

}  // namespace DebugMenuTaps

#endif  // KANAGRID_DEBUG
