#include "engine/input/sdl_input.h"

#include <map>

#include "engine/core/screen.h"

namespace Engine::SdlInput {

namespace {

// SDL finger ids are 64-bit and arbitrary; the feed's are small ints.
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}

int FingerFor(SDL_FingerID id, bool create) {
    auto& fingers = Fingers();
    auto it = fingers.find(id);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    auto used = [&](int n) {
        for (const auto& [sdl, ours] : fingers)
            if (ours == n) return true;
        return false;
    };
    int next = 0;
    while (used(next)) ++next;
    fingers[id] = next;
    return next;
}

Vector2 MousePoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - 1 - y)};
}

Vector2 TouchPoint(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void SetHints() { SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1"); }

void Reset() { Fingers().clear(); }

KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        default: return KeyCode::None;
    }
}

bool HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            InputFeed::MouseMove(MousePoint(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int button = ButtonIndex(e.button.button);
            InputFeed::MouseMove(MousePoint(e.button.x, e.button.y));
            if (button >= 0) InputFeed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            const float steps = static_cast<float>(e.wheel.y);
            InputFeed::Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            return true;
        }
        case SDL_FINGERDOWN:
            InputFeed::SetTouchSupported(true);
            InputFeed::TouchDown(FingerFor(e.tfinger.fingerId, true), TouchPoint(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (int f = FingerFor(e.tfinger.fingerId, false); f >= 0)
                InputFeed::TouchMove(f, TouchPoint(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (int f = FingerFor(e.tfinger.fingerId, false); f >= 0) {
                InputFeed::TouchUp(f, TouchPoint(e.tfinger.x, e.tfinger.y));
                Fingers().erase(e.tfinger.fingerId);
            }
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = ToKeyCode(e.key.keysym.sym);
            if (key == KeyCode::None) return true;
            if (e.type == SDL_KEYUP) {
                InputFeed::Key(key, false);
            } else if (e.key.repeat) {
                InputFeed::KeyRepeat(key);
            } else {
                InputFeed::Key(key, true);
            }
            return true;
        }
        case SDL_TEXTINPUT: InputFeed::Text(e.text.text); return true;
        case SDL_TEXTEDITING: InputFeed::Composition(e.edit.text); return true;
        case SDL_TEXTEDITING_EXT:
            InputFeed::Composition(e.editExt.text ? e.editExt.text : "");
            SDL_free(e.editExt.text);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputFeed::ReleaseAll();
                Fingers().clear();
            }
            return false;
        default: return false;
    }
}

void SyncTextInput() {
    const bool wanted = Input::TextInputActive();
    if (wanted) {
        const Rect r = Input::TextInputRect();
        SDL_Rect area{static_cast<int>(r.x), Screen::Height() - static_cast<int>(r.yMax()), static_cast<int>(r.width),
                      static_cast<int>(r.height)};
        SDL_SetTextInputRect(&area);
        if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    } else if (SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

}  // namespace Engine::SdlInput
