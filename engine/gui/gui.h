#pragma once
// The immediate-mode GUI pass: boxes, labels, buttons, text fields and
// textures drawn from OnGUI, with automatic layout in areas and horizontal
// and vertical groups. Debug menus and the scene fade cover use it.
//
// Coordinates are pixels of the game view from the top left, y down
// (Screen::Width() x Screen::Height()). Every call draws at once into this
// frame's GUI layer, which goes on top of the UI; controls answer this
// frame's input:
//   Button     true in the frame the left button is released over it, when
//              the press began over it too (the first control under a press
//              takes it)
//   TextField  takes the keyboard when pressed (a press elsewhere drops it)
//              and returns its text with this frame's typing applied
//              (typed text appended, Backspace removes a character)
//
// State: the colours tint what follows (Color everything, BackgroundColor
// the backgrounds, ContentColor the texts) and hold until changed; every
// frame starts white. Depth orders whole OnGUI calls: the items of lower
// depth draw over those of higher depth, equal depths in call order; each
// component's OnGUI starts at depth 0.
//
// Each frame's elements are recorded (Elements()) for tests; they stay
// readable until the next frame's GUI pass begins.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/text_style.h"
#include "engine/resources/sprite.h"

namespace Engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct GuiStyle {
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    Color textColor = Color::White;
    Color background = Color::Clear;         // fill behind the content
    Color hoverBackground = Color::Clear;    // controls under the pointer (clear: as background)
    Color activeBackground = Color::Clear;   // controls being pressed (clear: as hover)
    RectOffset padding{4, 4, 3, 3};          // content inset
    float spacing = 4;                       // gap to the next element in a layout group
};

struct GuiSkin {
    GuiStyle box, label, button, textField;
    static GuiSkin Default();
};

enum class GuiElementType { Box, Label, Button, TextField, Texture };

struct GuiElement {
    GuiElementType type;
    Rect rect;
    std::string text;
    int depth;
};

class Gui {
public:
    // ---- State ------------------------------------------------------------
    static GuiSkin& Skin();
    static Color GetColor();
    static void SetColor(Color c);
    static Color GetBackgroundColor();
    static void SetBackgroundColor(Color c);
    static Color GetContentColor();
    static void SetContentColor(Color c);
    static int Depth();
    static void SetDepth(int depth);

    // ---- Drawing ----------------------------------------------------------
    static void Box(const Rect& rect, std::string_view text);
    static void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    static bool Button(const Rect& rect, std::string_view text);
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);
    static std::string TextField(const Rect& rect, std::string_view text);
    static std::string TextField(const Rect& rect, std::string_view text, const GuiStyle& style);
    // The texture stretched over rect, tinted by Color (null: a plain fill).
    static void DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture);
    // A 4 x 4 opaque white image.
    static const std::shared_ptr<const Texture>& WhiteTexture();

    // ---- Recorded ----------------------------------------------------------
    static const std::vector<GuiElement>& Elements();
};

// ---- Automatic layout -----------------------------------------------------------
// Elements follow each other in the current group: downwards in a vertical
// group (an area, or the screen, is one), rightwards in a horizontal one,
// with the style's spacing between them. Without a Width an element is as
// wide as a vertical group, or as its content in a horizontal one; without a
// Height, as tall as its content. A group ends as tall (horizontal) or as
// wide (vertical) as its largest element. Unbalanced Begin/End calls are
// logged and closed at the end of the frame's pass.
struct GuiOption {
    enum class Kind { Width, Height };
    Kind kind;
    float value;
};

class GuiLayout {
public:
    using Options = std::initializer_list<GuiOption>;
    static GuiOption Width(float w) { return {GuiOption::Kind::Width, w}; }
    static GuiOption Height(float h) { return {GuiOption::Kind::Height, h}; }

    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void BeginVertical();
    static void EndVertical();
    static void Space(float pixels);

    static void Box(std::string_view text, Options options = {});
    static void Box(std::string_view text, const GuiStyle& style, Options options = {});
    static void Label(std::string_view text, Options options = {});
    static void Label(std::string_view text, const GuiStyle& style, Options options = {});
    static bool Button(std::string_view text, Options options = {});
    static bool Button(std::string_view text, const GuiStyle& style, Options options = {});
    static std::string TextField(std::string_view text, Options options = {});
    static std::string TextField(std::string_view text, const GuiStyle& style, Options options = {});
};

}  // namespace Engine
