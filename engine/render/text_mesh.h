#pragma once
// 3D text meshes: world-space text, drawn by the MeshRenderer on the same
// object (no renderer, or a disabled one, shows nothing).
//
// Cameras draw text meshes among their 2D sprites, in one order: the
// renderer's sorting layer, then its sorting order (higher on top), then the
// distance (farther first). A camera's meshes (the mesh pass) come before
// all of them.
//
// Placement, in the object's local space (x right, y up): the text lies in
// the plane z = offsetZ; one pixel of the font is characterSize / 10 units,
// so characterSize 0.1 at fontSize 32 gives lines about 0.32 units tall. The
// anchor names the point of the text's box that sits at the origin (upper
// left: the box hangs below and to the right). Lines break at "\n" only;
// each line is aligned in the box's width by `alignment`; lines follow each
// other by the font's line height times lineSpacing. A tab is tabSize spaces.
//
// Rich text (richText on) takes the tags of the UI's texts (engine/ui/text.h):
// <b>, <i>, <size=N> (font pixels), <color=V>; a tag's colour replaces the
// text's colour. Everything else is shown as written. Bad UTF-8 shows U+FFFD.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/text_style.h"

namespace Engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
    ENGINE_COMPONENT(TextMesh, "Engine.TextMesh")

public:
    static constexpr int kDefaultFontSize = 16;   // what fontSize 0 stands for

    std::string text;
    std::string font;                          // face name; "" is the game's font
    int fontSize = 0;                          // font pixels; 0: kDefaultFontSize
    float characterSize = 1;                   // world units per 10 font pixels
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    FontStyle fontStyle = FontStyle::Normal;
    Engine::Color color = Engine::Color::White;
    bool richText = true;
    int tabSize = 4;
    float lineSpacing = 1;
    float offsetZ = 0;                         // depth offset: the text's plane in local z

    // ---- Layout ---------------------------------------------------------
    // One styled piece of a line, in font pixels from the anchor point, y
    // down (x, top: the piece's top-left corner).
    struct Run {
        std::string text;                      // UTF-8, tags removed, tabs expanded
        Engine::Color color;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        float x = 0, top = 0, width = 0, height = 0;
    };
    // The text laid out with the installed font metrics; box is the text's
    // box in the same space.
    struct Laid {
        std::vector<Run> runs;
        Rect box;
    };
    Laid Layout() const;
    // World units per font pixel.
    float UnitsPerPixel() const { return characterSize / 10; }
};

}  // namespace Engine
