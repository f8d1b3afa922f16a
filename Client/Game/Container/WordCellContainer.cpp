/*
 * Drives one square cell that shows a text, reports clicks with its coordinates and plays tweens.
 * Initialize must come first, as it finds the text the other methods read and write. The methods
 * that fill the cell from data end in SetState, which colours the button and sets whether it can
 * be pressed. The animations share one sequence, so starting one kills the one before.
 */
#include "Client/Game/Container/WordCellContainer.h"

#include "Client/Game/Word/Utf16.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Game::Container {

void WordCellContainer::Initialize(int cellId, int px, int py, int cellSize, Engine::Vector2 localPos) {
    id = cellId;
    x = px;
    y = py;
    text = GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    // Integer division: a cell of 75 gets font size 37.
    if (text) text->SetFontSize(cellSize / 2);

    if (Engine::RectTransform* rect = Rect()) {
        const auto size = static_cast<float>(cellSize);
        rect->SetSizeDelta({size, size});
        rect->SetLocalScale(Engine::Vector3::One());
        rect->SetLocalPosition({localPos.x, localPos.y, 0});
    }
    if (effectImage) {
        if (auto* overlay = effectImage->GetRectTransform()) {
            overlay->SetSizeDelta({1, 1});
            overlay->SetLocalScale(Engine::Vector3::One());
            overlay->SetAnchoredPosition({0, 0});
        }
        // Alpha 0 hides the overlay until PlayEffect fades it in.
        effectImage->SetColor({1, 1, 1, 0});
    }
}

void WordCellContainer::SetState(States s) {
    // Stored before the button test, so a cell without a button still keeps its state.
    state = s;
    auto* button = GetGameObject()->GetComponent<Engine::Button>();
    if (!button) return;
    Engine::ColorBlock colors = button->Colors();
    // The state's number is the index, so cellColors needs an entry for every state passed in, in
    // the enum's order.
    const Engine::Color color = cellColors[static_cast<int>(s)];
    colors.normalColor = color;
    colors.highlightedColor = color;
    colors.disabledColor = color;
    button->SetColors(colors);
    button->SetInteractable(!IsLocked());
}

void WordCellContainer::OnClick() { onTouched(x, y); }

void WordCellContainer::SetOnTouched(std::function<void(int, int)> action) {
    // An empty action becomes one that does nothing, so OnClick can call onTouched without a test.
    onTouched = action ? std::move(action) : [](int, int) {};
}

std::string WordCellContainer::GetText() const { return text ? text->GetText() : std::string(); }

void WordCellContainer::SetText(const std::string& kana) {
    if (text) text->SetText(kana);
}

void WordCellContainer::SetProbremCellData(const Model::CellData& data) {
    // A cell that is not displayed gets an empty text, so its answer does not show.
    if (data.disp) {
        SetText(Word::ToUtf8(data.str));
        SetState(States::Match);
    } else {
        SetText("");
        SetState(States::Empty);
    }
}

void WordCellContainer::SetStockCellData(const Model::CellData& data) {
    SetText(Word::ToUtf8(data.str));
    SetState(States::NotSet);
}

// Takes the other cell's id and text but keeps its own x and y. The other cell keeps its text and
// is marked Set.
void WordCellContainer::SetWordCellContainer(WordCellContainer& wordCell) {
    id = wordCell.GetId();
    SetText(wordCell.GetText());
    SetState(States::Empty);
    wordCell.SetState(States::Set);
}

bool WordCellContainer::CheckCellData(const Model::CellData& data) const {
    // Text and position must both match; the same text at another place is not enough.
    return GetText() == Word::ToUtf8(data.str) && OnPosition(data.x, data.y);
}

// ---- Animations ---------------------------------------------------------------

Engine::RectTransform* WordCellContainer::Rect() const { return GetGameObject()->GetTransformAs<Engine::RectTransform>(); }

Engine::Transform* WordCellContainer::TextTransform() const { return text ? text->GetTransform() : nullptr; }

Engine::Sequence WordCellContainer::Restart() {
    // The old sequence is killed first, so two animations never drive the same transform through
    // this member.
    sequence.Kill();
    sequence = Engine::Tweens::NewSequence();
    return sequence;
}

void WordCellContainer::MatchAction() {
    // Runs before the null test, so the previous animation stops even when there is no text to
    // animate.
    Engine::Sequence s = Restart();
    Engine::Transform* t = TextTransform();
    if (!t) return;
    // Join plays a tween together with the one before it. The text turns and doubles in 0.3 s,
    // holds for 0.2 s and shrinks in 0.1 s; then the cell itself shakes, not just the text.
    s.Append(Engine::Tweens::LocalRotate(t, {0, 0, 360}, 0.3f, Engine::RotateMode::FastBeyond360))
        .Join(Engine::Tweens::Scale(t, 2.0f, 0.3f))
        .AppendInterval(0.2f)
        .Append(Engine::Tweens::Scale(t, 1.0f, 0.1f))
        .Append(Engine::Tweens::ShakeScale(GetTransform(), 0.2f, 1.0f, 10, 90, true));
}

void WordCellContainer::InsertAction() {
    Engine::Sequence s = Restart();
    Engine::Transform* t = TextTransform();
    if (!t) return;
    // Three steps of 0.1 s: grow and tilt to 30 degrees, swing to -30, then return to angle 0 and
    // scale 1 together, so the text ends upright at normal size.
    s.Append(Engine::Tweens::Scale(t, 1.5f, 0.1f))
        .Join(Engine::Tweens::LocalRotate(t, {0, 0, 30}, 0.1f))
        .Append(Engine::Tweens::LocalRotate(t, {0, 0, -30}, 0.1f))
        .Append(Engine::Tweens::LocalRotate(t, {0, 0, 0}, 0.1f))
        .Join(Engine::Tweens::Scale(t, 1.0f, 0.1f));
}

void WordCellContainer::PlayEffect(float maxAlpha, float duration) {
    Engine::Sequence s = Restart();
    if (!effectImage) return;
    Engine::Image* overlay = effectImage.Get();
    Engine::Color c = overlay->GetColor();
    // Only alpha is reset, so the tint stays and a fade cut short by Restart begins again from
    // clear.
    c.a = 0;
    overlay->SetColor(c);
    // duration is the time of one fade, so 0.25 makes the whole effect last 0.5 s.
    s.Append(Engine::Tweens::Fade(overlay, maxAlpha, duration)).Append(Engine::Tweens::Fade(overlay, 0, duration));
}

}  // namespace Client::Game::Container
