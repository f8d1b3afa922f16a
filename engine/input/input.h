#pragma once
// The per-frame input snapshot: mouse, touches, keys and text.
//
// Backends (SDL, or tests) feed events into the pending state at any time;
// the frame's input step makes it the current snapshot, so every reader in
// one frame sees the same input. Positions are screen pixels with the origin
// at the bottom left and y up.

#include <array>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None, Escape, Return, KeypadEnter, Backspace, Delete, Tab, Space,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    LeftArrow, RightArrow, UpArrow, DownArrow, Home, End, PageUp, PageDown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct KeyCodeHash {
    std::size_t operator()(KeyCode k) const { return static_cast<std::size_t>(k); }
};

struct InputSnapshot {
    Vector2 mousePosition;
    Vector2 mouseDelta;                  // pixels moved since the last frame
    float scrollDelta = 0;
    std::array<bool, 3> mouseHeld{};     // 0 left, 1 right, 2 middle
    std::array<bool, 3> mouseDown{};     // pressed this frame
    std::array<bool, 3> mouseUp{};       // released this frame
    std::vector<Touch> touches;
    std::unordered_set<KeyCode, KeyCodeHash> keysHeld;
    std::unordered_set<KeyCode, KeyCodeHash> keysDown;
    std::unordered_set<KeyCode, KeyCodeHash> keysUp;
    std::unordered_set<KeyCode, KeyCodeHash> keysRepeated;  // auto-repeat while held (text editing)
    std::string text;                    // text typed this frame (UTF-8)
    std::string composition;             // IME text being composed
    bool touchSupported = false;
    bool releasedAll = false;            // ReleaseAll ran: this frame's releases are cancels
};

// ---- Reading (game code) ---------------------------------------------------
class Input {
public:
    static const InputSnapshot& Current();
    static Vector2 MousePosition() { return Current().mousePosition; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int TouchCount() { return static_cast<int>(Current().touches.size()); }
    static Touch GetTouch(int index);                // a neutral touch when out of range
    static bool TouchSupported() { return Current().touchSupported; }
    static bool GetKey(KeyCode key) { return Current().keysHeld.count(key) > 0; }
    static bool GetKeyDown(KeyCode key) { return Current().keysDown.count(key) > 0; }
    static bool GetKeyUp(KeyCode key) { return Current().keysUp.count(key) > 0; }
    // Down this frame, or repeating while held (for text editing keys).
    static bool GetKeyDownOrRepeat(KeyCode key) { return GetKeyDown(key) || Current().keysRepeated.count(key) > 0; }
    // "Mouse X", "Mouse Y" (movement this frame in pixels), "Mouse ScrollWheel".
    static float GetAxis(const std::string& name);
    static const std::string& InputString() { return Current().text; }
    static const std::string& CompositionString() { return Current().composition; }

    // ---- Text entry requests (UI to backend) --------------------------------
    // A focused text field asks for text input in every frame it stays
    // focused, with its screen rectangle (bottom-left origin) for the IME
    // candidate window. The SDL backend keeps text input on while requests
    // keep coming and turns it off in the first frame without one, so no
    // field has to hand it back. Requests last until the next frame's input
    // step.
    static void RequestTextInput(const Rect& area);
    static bool TextInputRequested();
    static Rect TextInputRect();
};

// ---- Feeding (backends and tests) ------------------------------------------
class InputFeed {
public:
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    static void Scroll(float delta);
    static void Key(KeyCode key, bool down);
    static void KeyRepeat(KeyCode key);    // the keyboard's auto-repeat of a held key
    static void Text(const std::string& utf8);
    static void Composition(const std::string& utf8);
    // Touch events by finger; the phase follows from the calls. A touch that
    // begins and ends between two frames is reported as Began in the first
    // frame and Ended in the next, so no press is lost.
    static void TouchDown(int finger, Vector2 position);
    static void TouchMove(int finger, Vector2 position);
    static void TouchUp(int finger, Vector2 position);
    static void TouchCancel(int finger);
    // Whether a touch with this finger id is still held here: down, or
    // ended with its end not yet in a snapshot (its id is not free yet).
    static bool HasTouch(int finger);
    static void SetTouchSupported(bool supported);
    // Releases everything (focus loss): buttons and keys go up, touches are
    // cancelled, the composition is dropped, and the next snapshot has
    // releasedAll set so the UI treats the releases as cancels, not clicks.
    static void ReleaseAll();
    // The frame's input step: pending becomes current, then the filters run.
    static void BeginFrame();
    // Drops the pending and current input (the filters stay).
    static void Reset();

    // ---- Filters (engine modules) -------------------------------------------
    // A filter sees each new snapshot at the frame's input step, before
    // anything reads it, and may take input out of it (a modal that keeps
    // the keys from the game below). Filters run in the order added and
    // belong to their module: Reset keeps them, RemoveFilter takes one off.
    using Filter = std::function<void(InputSnapshot& snapshot)>;
    static int AddFilter(Filter filter);
    static void RemoveFilter(int id);
};

}  // namespace Engine
