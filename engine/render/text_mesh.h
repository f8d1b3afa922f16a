#pragma once
// 3D text meshes as data: world-space text whose draw order is the sorting
// order of the MeshRenderer on the same object.

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/text_style.h"

namespace Engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh, "Engine.TextMesh")

public:
    std::string text;
    std::string font;                          // face name; "" is the game's font
    int fontSize = 0;                          // 0: the font's own size
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    FontStyle fontStyle = FontStyle::Normal;
    Engine::Color color = Engine::Color::White;
    bool richText = true;
    int tabSize = 4;
    float lineSpacing = 1;
    float offsetZ = 0;                         // depth offset
};

}  // namespace Engine
