/*
 * Edits a line of text from typed input, IME composition and editing keys. The text is stored as
 * UTF-8, while the caret and the limit count UTF-16 units, so edits convert to UTF-16, change it
 * there and pass through Assign, which applies the limit, refreshes the label and notifies.
 * Gaining focus saves the text; OnUpdateSelected then handles input while the field is focused,
 * and Finish ends the edit, restoring the saved text if asked.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/utf.h"
#include "engine/input/input.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The longest prefix of at most `limit` units that doesn't split a pair.
std::size_t CutPoint(const std::u16string& s, std::size_t limit) {
    // Past this check s[limit] exists, so the pair test below can read it. With a pair in units 2
    // and 3, a limit of 3 is cut back to 2.
    if (limit >= s.size()) return s.size();
    if (limit > 0 && IsHighSurrogate(s[limit - 1]) && IsLowSurrogate(s[limit])) return limit - 1;
    return limit;
}

}  // namespace

// ---- Text ------------------------------------------------------------------------------

void InputField::SetText(const std::string& text) { Assign(ToUtf16(text), true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(ToUtf16(text), false); }

void InputField::Assign(std::u16string text, bool notify) {
    if (characterLimit_ > 0) text.resize(CutPoint(text, static_cast<std::size_t>(characterLimit_)));
    const std::string next = ToUtf8(text);
    // Needed when the new text is shorter than the old one. Callers that edit at the caret move it
    // before they call.
    caret_ = std::min(caret_, static_cast<int>(text.size()));
    // Setting equal text refreshes the label but raises no event.
    if (next == text_) {
        UpdateLabel();
        return;
    }
    // Stored and shown before the event, so handlers that read the field see the new text.
    text_ = next;
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Runs the current text through the new limit; onValueChanged follows only if that trims it.
    Assign(ToUtf16(text_), true);
}

void InputField::Insert(const std::string& typed) {
    std::u16string add;
    for (char16_t c : ToUtf16(typed))
        if (c >= 0x20 && c != 0x7F) add.push_back(c);
    if (add.empty()) return;
    std::u16string text = ToUtf16(text_);
    if (characterLimit_ > 0) {
        // Only the typed part is cut, not the text already there: with a limit of 5 and 4 units
        // present, typing 3 adds one. If that one would be half a pair, nothing is left to add.
        const std::size_t room = static_cast<std::size_t>(characterLimit_) > text.size()
                                     ? static_cast<std::size_t>(characterLimit_) - text.size()
                                     : 0;
        add.resize(CutPoint(add, room));
    }
    if (add.empty()) return;
    const std::size_t at = std::min(static_cast<std::size_t>(caret_), text.size());
    text.insert(at, add);
    caret_ = static_cast<int>(at + add.size());
    Assign(std::move(text), true);
}

void InputField::UpdateLabel() {
    std::string shown = text_;
    // The composition goes into a copy for display; text_ stays as it was.
    if (focused_ && !composition_.empty()) {
        std::u16string t = ToUtf16(text_);
        t.insert(std::min(static_cast<std::size_t>(caret_), t.size()), ToUtf16(composition_));
        shown = ToUtf8(t);
    }
    if (Text* label = textComponent_.Get()) label->SetText(shown);
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(shown.empty());
}

// ---- Focus --------------------------------------------------------------------------------

void InputField::ActivateInputField() {
    // Selection and click can both get here; a second call while focused must not replace
    // original_ or move the caret.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    caret_ = static_cast<int>(ToUtf16(text_).size());
    composition_.clear();
    wasComposing_ = false;
    RequestTextInput();
    UpdateLabel();
}

void InputField::DeactivateInputField() { Finish(false); }

void InputField::RequestTextInput() const {
    auto* rt = GetGameObject()->GetTransformAs<RectTransform>();
    Input::RequestTextInput(rt ? rt->ScreenRect() : Rect{});
}

void InputField::Finish(bool restore) {
    if (!focused_) return;
    // Cleared before any event runs, so a handler that deactivates the field returns at the check
    // above and onEndEdit isn't raised twice.
    focused_ = false;
    composition_.clear();
    if (restore) {
        // Goes through Assign with notification, so onValueChanged comes before onEndEdit if the
        // text had changed.
        SetText(original_);
    } else {
        UpdateLabel();
    }
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    ActivateInputField();  // again after a submit, when the field is still selected
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// ---- Editing ------------------------------------------------------------------------------

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!focused_) return;
    RequestTextInput();
    const InputSnapshot& in = Input::Current();
    const bool composing = !in.composition.empty();
    // Typed text goes in before the keys are handled, so Enter in the same frame submits it too.
    Insert(in.text);
    // Keys pressed while the IME composes, or to end the composition, are
    // the IME's.
    const bool keysAreOurs = !composing && !wasComposing_;
    // Updated only after keysAreOurs has used last frame's value. If a composition ends on Enter,
    // that frame still sees true and ignores the key; the next frame handles keys again.
    wasComposing_ = composing;
    composition_ = in.composition;
    if (keysAreOurs) {
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
            // Submit comes while the field is still focused; Finish then raises onEndEdit.
            onSubmit.Invoke(text_);
            Finish(false);
            return;
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            Finish(true);
            return;
        }
        std::u16string text = ToUtf16(text_);
        const int length = static_cast<int>(text.size());
        // A surrogate pair is one step for the caret and for deletion: behind a pair at units 0
        // and 1, the caret moves from 2 to 0.
        auto unitsBefore = [&](int at) { return at >= 2 && IsLowSurrogate(text[static_cast<std::size_t>(at - 1)]) ? 2 : 1; };
        auto unitsAfter = [&](int at) { return at + 1 < length && IsHighSurrogate(text[static_cast<std::size_t>(at)]) ? 2 : 1; };
        // The chain handles one editing key per frame, in this order of preference.
        if (Input::GetKeyDownOrRepeat(KeyCode::Backspace) && caret_ > 0) {
            const int n = unitsBefore(caret_);
            text.erase(static_cast<std::size_t>(caret_ - n), static_cast<std::size_t>(n));
            // Moved before Assign, so the label and the change handlers work with the new
            // position.
            caret_ -= n;
            Assign(std::move(text), true);
        } else if (Input::GetKeyDownOrRepeat(KeyCode::Delete) && caret_ < length) {
            text.erase(static_cast<std::size_t>(caret_), static_cast<std::size_t>(unitsAfter(caret_)));
            Assign(std::move(text), true);
        } else if (Input::GetKeyDownOrRepeat(KeyCode::LeftArrow) && caret_ > 0) {
            caret_ -= unitsBefore(caret_);
        } else if (Input::GetKeyDownOrRepeat(KeyCode::RightArrow) && caret_ < length) {
            caret_ += unitsAfter(caret_);
        } else if (Input::GetKeyDown(KeyCode::Home)) {
            caret_ = 0;
        } else if (Input::GetKeyDown(KeyCode::End)) {
            caret_ = length;
        }
    }
    // Shows composition changes, which alter the label without going through Assign.
    UpdateLabel();
}

}  // namespace Engine
