#pragma once
// Input fields: single-line text entry.
//
// Pressing the field selects and focuses it; while focused it asks the
// backend for text input each frame (SDL text input with the IME, placed at
// the field's screen rect), inserts the typed text at the caret
// and handles Backspace, Delete, Left, Right, Home and End (with repeat).
// Enter (or keypad Enter) submits: onSubmit, then the field loses focus and
// onEndEdit runs. Escape restores the text from when focus began, then
// onEndEdit. Selecting something else (or disabling the field) ends the
// edit with onEndEdit. onValueChanged runs after every change of the text.
//
// IME composition: the text being composed shows at the caret in the text
// component but is not part of the text; while composing, and in the frame
// the composition ends, the editing keys and Enter belong to the IME.
//
// The character limit (0: none) counts UTF-16 units, as kana are counted;
// typed text past it is dropped, never half a character. Control
// characters (line breaks, tabs) are dropped from typed text. The text
// component shows its text literally (rich text off); the placeholder
// graphic is enabled only while nothing (typed or composing) shows.

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Text;

class InputField : public Selectable, public UpdateSelectedHandler, public PointerClickHandler {
    ENGINE_COMPONENT(InputField, "Engine.InputField")

public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);            // limited; onValueChanged when it changes
    void SetTextWithoutNotify(const std::string& text);
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);                // trims the text when it is longer

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    int CaretPosition() const { return caret_; }      // UTF-16 units from the start
    const std::string& Composition() const { return composition_; }

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Assign(std::u16string text, bool notify);
    void Insert(const std::string& typed);
    void UpdateLabel();
    void Finish(bool restore);
    void RequestTextInput() const;

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    bool focused_ = false;
    int caret_ = 0;
    std::string original_;
    std::string composition_;
    bool wasComposing_ = false;
};

}  // namespace Engine
