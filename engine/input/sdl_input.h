#pragma once
// The SDL side of input: SDL events into the input feed, and the UI's text
// input requests into SDL text input. The window owner (the desktop shell)
// tells it where the game view sits in the window, passes every input event
// it polls to HandleEvent and calls SyncTextInput once a frame.
//
// Positions: SDL's window coordinates (a touch's window fraction times the
// window size) go through the window view into game-view pixels with a
// bottom-left origin; a mouse position names the centre of its pixel. SDL's
// mouse events synthesised from touches are dropped, so a touch counts once.
// Window events (focus, pause) are the owner's.

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/math/rect.h"

namespace Engine::SdlInput {

// Where the game view lies in the window. Until set: the window is the game
// view at Engine::Screen's size.
struct WindowView {
    Rect viewport;            // the game view in drawable pixels, top-left origin
    float pixelRatio = 1.0f;  // drawable pixels per window coordinate
    Vector2 windowSize;       // in window coordinates
};
void SetWindowView(const WindowView& view);
Vector2 WindowToView(float x, float y);

// Before SDL_Init: long IME compositions arrive whole (SDL_TEXTEDITING_EXT).
void SetHints();
// Feeds one event into the input feed; true when it was an input event. The
// text of an SDL_TEXTEDITING_EXT event is freed here, as SDL requires.
bool HandleEvent(const SDL_Event& event);
// Keeps SDL text input on while the last frame requested it
// (Input::RequestTextInput), with the IME candidate window at the request's
// rect; off otherwise.
void SyncTextInput();
// KeyCode::None for keys the game has no name for.
KeyCode ToKeyCode(SDL_Keycode key);
// Forgets the finger ids and the window view (tests, a new window).
void Reset();

}  // namespace Engine::SdlInput
