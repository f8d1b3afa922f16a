// The UI side of animated properties: the graphic's colour, the canvas
// group's alpha and the text a text animation reveals.

#include "engine/anim/internal/ui_channels.h"

#include <utf8.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Engine::Detail {

// Leaves out unchanged when there is no graphic, so callers must test the result before using the
// colour.
bool ReadGraphicColor(GameObject* object, Color& out) {
    const Graphic* g = object->GetComponent<Graphic>();
    if (g) out = g->GetColor();
    return g != nullptr;
}

// The pose code ignores this result: it makes a colour slot only after ReadGraphicColor has
// succeeded on the same object.
bool WriteGraphicColor(GameObject* object, const Color& color) {
    Graphic* g = object->GetComponent<Graphic>();
    if (g) g->SetColor(color);
    return g != nullptr;
}

bool ReadCanvasGroupAlpha(GameObject* object, float& out) {
    const CanvasGroup* group = object->GetComponent<CanvasGroup>();
    if (group) out = group->Alpha();
    return group != nullptr;
}

// Sets the alpha as given, without clamping it here; a blended curve may hand in a value outside 0
// to 1.
bool WriteCanvasGroupAlpha(GameObject* object, float alpha) {
    CanvasGroup* group = object->GetComponent<CanvasGroup>();
    if (group) group->SetAlpha(alpha);
    return group != nullptr;
}

bool ReadUiText(GameObject* object, std::string& out) {
    const Text* text = object->GetComponent<Text>();
    if (!text) return false;
    // The characters shown: rich-text tags are not characters.
    std::u32string shown;
    for (const auto& span : Text::ParseRichText(text->GetText(), text->SupportRichText(), text->GetColor(),
                                                text->FontSize(), text->GetFontStyle()))
        shown += span.text;
    // The conversion below appends, so old content must go first. Without a UI text the function
    // has already returned and out is untouched.
    out.clear();
    try {
        // Throws on a value that is no valid code point, such as the lone surrogate 0xD800. out
        // may then hold the part converted so far, so callers should use it only when the answer
        // is true.
        utf8::utf32to8(shown.begin(), shown.end(), std::back_inserter(out));
    } catch (const utf8::exception&) {
        return false;  // not a character sequence: nothing to reveal
    }
    return true;
}

bool WriteUiTextLooks(GameObject* object, const std::u16string& source, const std::vector<CharacterLook>* looks) {
    Text* text = object->GetComponent<Text>();
    if (!text) return false;
    // source travels with the looks so that they can be matched to its UTF-16 units; it is ignored
    // when the looks are cleared.
    if (looks) text->SetCharacterLooks(source, *looks);
    else text->ClearCharacterLooks();
    return true;
}

}  // namespace Engine::Detail
