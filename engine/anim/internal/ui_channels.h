#pragma once
// The UI properties that clips and text animations drive, reached without the
// animation module knowing the UI classes. Each answers false when the object
// has no such UI component.

#include <string>

#include "engine/math/color.h"

namespace Engine {
class GameObject;
}

namespace Engine::Detail {

bool ReadGraphicColor(GameObject* object, Color& out);    // the image or text on the object
bool WriteGraphicColor(GameObject* object, const Color& color);
bool ReadCanvasGroupAlpha(GameObject* object, float& out);
bool WriteCanvasGroupAlpha(GameObject* object, float alpha);
bool ReadUiText(GameObject* object, std::string& out);    // the text of the UI text on the object

}  // namespace Engine::Detail
