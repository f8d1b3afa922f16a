/*
 * Turns a press and click pair into one callback, with done_ marking the zone as waiting and a
 * counter tying each press to the opening it came in.
 */
#include "Client/Game/Containers/Scripts/ScriptTouchArea.h"

#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Containers::Scripts {

ScriptTouchArea::ScriptTouchArea() {
    RegisterMessage("Close", [this](const std::string&) { Close(); });
}

void ScriptTouchArea::Open(const Engine::Rect& rect, std::function<void()> done) {
    if (auto* area = GetGameObject()->GetTransformAs<Engine::RectTransform>()) {
        area->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        area->SetPivot({0.5f, 0.5f});
        area->SetSizeDelta(rect.size());
        area->SetAnchoredPosition(rect.center());
    }
    // If a press lands in opening 1 and the zone reopens before release, pressedIn_ is 1 and
    // opening_ is 2, so that click is ignored.
    ++opening_;
    done_ = std::move(done);
    GetGameObject()->SetActive(true);
}

void ScriptTouchArea::Close() {
    done_ = nullptr;
    GetGameObject()->SetActive(false);
}

void ScriptTouchArea::OnPointerDown(Engine::PointerEventData& eventData) {
    if (eventData.button == Engine::InputButton::Left) pressedIn_ = opening_;
}

void ScriptTouchArea::OnPointerClick(Engine::PointerEventData& eventData) {
    if (!done_ || eventData.button != Engine::InputButton::Left || pressedIn_ != opening_) return;
    // Taken out first because Close clears done_. Running it last lets the callback call Open
    // again without having its new state wiped.
    auto done = std::move(done_);
    Close();
    done();
}

}  // namespace Client::Game::Containers::Scripts
