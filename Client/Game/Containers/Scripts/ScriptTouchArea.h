#pragma once
// The touch zone of a script's TouchArea row: a transparent rectangle that
// waits for one tap inside it.
//
//   Open(rect, done)  places the zone on rect (in its parent's space, from
//                     the parent's centre), shows it and waits
//   a tap             the first tap that both began and ended on the open
//                     zone hides it, then runs done (once)
//   Close()           hides it without running done
//
// A tap that began before the zone opened (or during an earlier opening)
// does not count, and a tap after done does nothing. The message "Close"
// (for scripts, through ScriptMessageTarget) is Close().

#include <cstdint>
#include <functional>

#include "engine/core/engine.h"
#include "engine/ui/event_handlers.h"

namespace Client::Game::Containers::Scripts {

class ScriptTouchArea : public Engine::Component, public Engine::PointerDownHandler, public Engine::PointerClickHandler {
    ENGINE_COMPONENT(ScriptTouchArea, "Client.Game.Containers.Scripts.ScriptTouchArea")

public:
    ScriptTouchArea();

    void Open(const Engine::Rect& rect, std::function<void()> done);
    void Close();
    bool IsOpen() const { return static_cast<bool>(done_); }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    std::function<void()> done_;
    std::uint64_t opening_ = 0;     // counts Opens
    std::uint64_t pressedIn_ = 0;   // the opening the last press came in
};

}  // namespace Client::Game::Containers::Scripts
