#pragma once
// The UI properties that clips and text animations drive, reached without the
// animation module knowing the UI classes. Each answers false when the object
// has no such UI component.

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/text.h"

namespace Engine {
class GameObject;
}

namespace Engine::Detail {

bool ReadGraphicColor(GameObject* object, Color& out);    // the image or text on the object
bool WriteGraphicColor(GameObject* object, const Color& color);
bool ReadCanvasGroupAlpha(GameObject* object, float& out);
bool WriteCanvasGroupAlpha(GameObject* object, float alpha);
bool ReadUiText(GameObject* object, std::string& out);    // the text of the UI text on the object
// The per-character looks of the UI text on the object; null clears them.
bool WriteUiTextLooks(GameObject* object, const std::u16string& source, const std::vector<CharacterLook>* looks);

}  // namespace Engine::Detail
