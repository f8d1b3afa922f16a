/*
 * Turns counts into bar lengths, a marker position and number labels. Length scales by totalCount
 * and SetTotalCount doesn't redraw the bars, so the total has to be set before the other counts.
 * SetBlack and SetWhite first resize their bar, then read pivots in world space to place the
 * number.
 */
#include "Client/Game/Containers/UI/CounterGaugeContainer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Client/Framework/Core/AMath.h"
#include "engine/ui/rect_transform.h"

namespace Client::Game::Containers::UI {

namespace {

void SetBarLength(Engine::Image* bar, float length) {
    if (!bar) return;
    if (auto* rect = bar->GetGameObject()->GetTransformAs<Engine::RectTransform>())
        rect->SetSizeDelta({length, CounterGaugeContainer::BarHeight});
}

// Moves the text's object to (x, y) in world space, keeping its depth.
void MoveTo(Engine::Transform* t, float x, float y) {
    if (t) t->SetPosition({x, y, t->Position().z});
}

}  // namespace

float CounterGaugeContainer::Length(int count) const {
    // A total of 0 would divide by zero.
    if (totalCount == 0) return 0;
    // With a total of 120, a count of 30 gives 550 * 30 / 120 = 137.5.
    const float length = Framework::Core::AMath::Liner(static_cast<float>(count), 0, static_cast<float>(totalCount), 0, BarWidth);
    return std::isfinite(length) ? length : 0.0f;
}

Engine::Transform* CounterGaugeContainer::blackTextTransform() {
    // The transform is fetched once and cached. Without a text it stays null, which MoveTo
    // accepts.
    if (!_blackTextTransform && blackText) _blackTextTransform = blackText->GetGameObject()->GetTransform();
    return _blackTextTransform.Get();
}

Engine::Transform* CounterGaugeContainer::whiteTextTransform() {
    if (!_whiteTextTransform && whiteText) _whiteTextTransform = whiteText->GetGameObject()->GetTransform();
    return _whiteTextTransform.Get();
}

void CounterGaugeContainer::SetTotalCount(int count) {
    totalCount = count;
    if (totalText) totalText->SetText(std::to_string(count));
}

void CounterGaugeContainer::SetBlack(int count) {
    blackCount = count;
    SetBarLength(black.Get(), Length(count));
    if (blackText) blackText->SetText(std::to_string(count));
    if (pivotBlack && leftPivot) {
        // Read only after the bar was resized, so a pivot that moves with the bar gives its new
        // place. The max below stops the number at leftPivot when the bar is short.
        const Engine::Vector3 at = pivotBlack->Position();
        MoveTo(blackTextTransform(), std::max(at.x, leftPivot->Position().x), at.y);
    }
}

void CounterGaugeContainer::SetWhite(int count) {
    whiteCount = count;
    SetBarLength(white.Get(), Length(count));
    if (!whiteText) return;
    // Returns before the move, so the emptied text stays where it last was.
    if (count == 0) {
        whiteText->SetText("");
        return;
    }
    whiteText->SetText(std::to_string(count));
    if (pivotWhite && rightPivot) {
        const Engine::Vector3 at = pivotWhite->Position();
        MoveTo(whiteTextTransform(), std::min(at.x, rightPivot->Position().x), at.y);
    }
}

void CounterGaugeContainer::SetClearCount(int count) {
    clearCount = count;
    // Local x 0 is the middle of the bar, hence the half width taken off: 75 of 100 gives 412.5 -
    // 275 = 137.5. A count of 0 is placed at the middle, not at -275.
    const float x = count == 0 ? 0.0f : Length(count) - BarWidth / 2;
    if (clearLine) clearLine->SetLocalPosition({x, BarHeight / 2, clearLine->LocalPosition().z});
    if (!clearText) return;
    if (count == totalCount) {
        clearText->SetText("");
        return;
    }
    clearText->SetText(std::to_string(count));
    // Needs the marker already moved above, as it compares world positions. If either part is
    // missing the number goes above, at y 12.5 + 28 = 40.5; below is -15.5.
    const bool below = clearLine && upperTextPivot && clearLine->Position().x < upperTextPivot->Position().x;
    Engine::Transform* t = clearText->GetGameObject()->GetTransform();
    t->SetLocalPosition({x, BarHeight / 2 + (below ? -28.0f : 28.0f), t->LocalPosition().z});
}

void CounterGaugeContainer::SetRev(bool active) {
    if (!active) return;
    if (blackText) blackText->SetColor(Engine::Color::Black);
    if (whiteText) whiteText->SetColor(Engine::Color::White);
    if (black) black->SetSprite(whiteSprite);
    if (white) white->SetSprite(blackSprite);
}

}  // namespace Client::Game::Containers::UI
