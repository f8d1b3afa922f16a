/*
 * Translates SDL events into InputFeed calls, and the UI's text input requests back into SDL
 * calls. HandleEvent maps keys, buttons and fingers to engine values and converts window points, y
 * down, into view pixels, y up. The window view and the finger table are shared static state;
 * until SetWindowView is called, the screen size stands in for the view. SyncTextInput has to run
 * after the frame's fields have made their requests and before the next input step clears them.
 */
#include "engine/input/sdl_input.h"

#include <map>

#include "engine/core/screen.h"

namespace Engine::SdlInput {

namespace {

struct State {
    // SDL finger ids are 64-bit and arbitrary; the feed's are small ints.
    std::map<SDL_FingerID, int> fingers;
    bool haveView = false;
    WindowView view;
};

State& S() {
    static State s;
    return s;
}

std::map<SDL_FingerID, int>& Fingers() { return S().fingers; }

WindowView CurrentView() {
    if (S().haveView) return S().view;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {{0, 0, w, h}, 1.0f, {w, h}};
}

// With create false an unknown finger gives -1. Otherwise it takes the lowest free number: if
// fingers 0 and 1 are down and 0 lifts, a new finger gets 2 while the end of 0 is unreported, and
// 0 afterwards.
int FingerFor(SDL_FingerID id, bool create) {
    auto& fingers = Fingers();
    auto it = fingers.find(id);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    // A lifted finger's id stays taken until its end has been reported.
    auto used = [&](int n) {
        for (const auto& [sdl, ours] : fingers)
            if (ours == n) return true;
        return InputFeed::HasTouch(n);
    };
    int next = 0;
    while (used(next)) ++next;
    fingers[id] = next;
    return next;
}

// The centre of the window pixel (x, y).
Vector2 MousePoint(int x, int y) { return WindowToView(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f); }

Vector2 TouchPoint(float x, float y) {
    const Vector2 size = CurrentView().windowSize;
    return WindowToView(x * size.x, y * size.y);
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

// Lets SDL send compositions too long for the fixed buffer of SDL_TEXTEDITING as
// SDL_TEXTEDITING_EXT, which HandleEvent also takes.
void SetHints() { SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1"); }

void Reset() { S() = State{}; }

void SetWindowView(const WindowView& view) {
    S().view = view;
    S().haveView = true;
}

// Scales to pixels, removes the viewport offset, then flips y. With ratio 2 and a viewport at y 40
// of height 1000, window y 30 becomes 60, then 20, then 980. Points outside the viewport are not
// clamped.
Vector2 WindowToView(float x, float y) {
    const WindowView v = CurrentView();
    const float px = x * v.pixelRatio - v.viewport.x;
    const float py = y * v.pixelRatio - v.viewport.y;
    return {px, v.viewport.height - py};
}

// The range cases add an offset, so letters, digits and function keys in KeyCode must stay
// contiguous and in order: SDLK_c is A plus 2, which is C.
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

// True means the event type belongs to input, even when the event itself is dropped, as with an
// unmapped key.
bool HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also synthesizes mouse events from touches; the finger events cover those, and
            // passing both on would count one touch twice.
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
                // Only the SDL id is forgotten; HasTouch keeps the number taken until a snapshot
                // reports the end.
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
            // The receiver owns this buffer. Composition has copied the text by now, so it can be
            // freed, but the same event must not be handled a second time.
            SDL_free(e.editExt.text);
            return true;
        default: return false;
    }
}

void SyncTextInput() {
    if (Input::TextInputRequested()) {
        // The field's view rect back into window coordinates (top-left origin).
        const WindowView v = CurrentView();
        const Rect r = Input::TextInputRect();
        const float ratio = v.pixelRatio > 0.0f ? v.pixelRatio : 1.0f;
        const float left = (r.x + v.viewport.x) / ratio;
        // The reverse of WindowToView: with ratio 2 and a viewport at y 40 of height 1000, a yMax
        // of 150 gives (1000 - 150 + 40) / 2 = 445.
        const float top = (v.viewport.height - r.yMax() + v.viewport.y) / ratio;
        SDL_Rect area{static_cast<int>(left), static_cast<int>(top), static_cast<int>(r.width / ratio),
                      static_cast<int>(r.height / ratio)};
        SDL_SetTextInputRect(&area);
        if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    } else if (SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

}  // namespace Engine::SdlInput
