#pragma once
// The SDL side of input: SDL events into the input feed, and the UI's text
// input requests into SDL text input. The window owner calls HandleEvent for
// every event it polls and SyncTextInput once a frame.
//
// Mouse coordinates are SDL's (the renderer's logical size when one is set:
// the game view), turned to a bottom-left origin with y up. Touches arrive
// as fractions of the window and are mapped onto the game view's size; SDL's
// mouse events synthesised from touches are dropped, so a touch counts once.
// Losing the window's focus releases everything (InputFeed::ReleaseAll).

#include <SDL.h>

#include "engine/input/input.h"

namespace Engine::SdlInput {

// Before SDL_Init: long IME compositions arrive whole (SDL_TEXTEDITING_EXT).
void SetHints();
// Feeds one event into the input feed; true when it was an input event. The
// text of an SDL_TEXTEDITING_EXT event is freed here, as SDL requires.
bool HandleEvent(const SDL_Event& event);
// Starts or stops SDL text input to match Input::TextInputActive() and
// places the IME candidate window at Input::TextInputRect().
void SyncTextInput();
// KeyCode::None for keys the game has no name for.
KeyCode ToKeyCode(SDL_Keycode key);
// Forgets the finger ids seen so far (tests, a new window).
void Reset();

}  // namespace Engine::SdlInput
