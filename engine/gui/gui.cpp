/*
 * An immediate-mode GUI: controls are calls made from OnGUI, and each one draws, records itself
 * and reports its input on the spot. A per-world service holds the state of the pass, which opens
 * in the Render phase and closes in the Gui phase, when the layers are appended to the render
 * frame. Layout calls only work out a rectangle from a stack of groups and hand it to the plain
 * controls. Controls are known by call order, so a press carries over to its release only if the
 * same calls are made in the same order.
 */
#include "engine/gui/gui.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/fonts.h"
#include "engine/render/graphics.h"
#include "engine/render/internal/utf8.h"

namespace Engine {

namespace {

// One level of the layout stack. cursor runs along the direction of the group and extent across
// it; together they are the size EndGroup reports to the parent.
struct Group {
    Rect area;            // origin and available width (height grows)
    bool horizontal = false;
    bool isArea = false;
    float cursor = 0;     // along the group's direction, from its origin
    float extent = 0;     // the largest cross size so far
    int count = 0;        // elements placed
};

constexpr float kGroupSpacing = 4;

class GuiService final : public WorldService {
public:
    GuiService() {
        // Created first, so the render service comes earlier in the service order: it hears of
        // each phase before this one and is destroyed after it.
        World::Get().Service<RenderService>();
        // Only depth is reset for each component; colours set in one OnGUI carry over to the next
        // until the pass ends.
        World::Get().SetOnGuiPrologue([this] { depth = 0; });
        // The service may first be used in the middle of the Gui phase, after Render has gone by,
        // so it opens a pass at once.
        BeginPass();
    }
    ~GuiService() override {
        // The prologue captures this, so it must not outlive the service.
        if (World::Exists()) World::Get().SetOnGuiPrologue(nullptr);
    }

    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Render) BeginPass();
        else if (phase == FramePhase::Gui) EndPass();
    }

    // ---- Per-frame state ------------------------------------------------
    GuiSkin skin = GuiSkin::Default();
    Color color = Color::White, background = Color::White, content = Color::White;
    int depth = 0;
    // Layers are appended in this order, so a lower depth is drawn later and ends up on top.
    std::map<int, DrawList, std::greater<int>> layers;   // deepest first
    // Stays readable after the frame, until the next pass begins.
    std::vector<GuiElement> elements;
    std::vector<Group> groups;
    Vector2 mouse;
    bool down = false, up = false, held = false;
    bool pressTaken = false;     // a control took this frame's press
    int nextId = 1;
    int hot = 0;                 // the control pressed, until release
    int keyboard = 0;            // the text field with the keyboard

    void BeginPass() {
        layers.clear();
        elements.clear();
        // The root group spans the screen and stays at the bottom of the stack, so groups.back()
        // is valid outside any Begin call too.
        groups.assign(1, Group{{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}});
        color = background = content = Color::White;
        depth = 0;
        nextId = 1;
        pressTaken = false;
        const Vector2 p = Input::MousePosition();
        // Input has its origin at the bottom left, the GUI at the top left: on a screen 720 high,
        // a mouse y of 700 becomes 20.
        mouse = {p.x, static_cast<float>(Screen::Height()) - p.y};
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
        held = Input::GetMouseButton(0);
        // A new press forgets the old control even if its release was never seen.
        if (down) hot = 0;
    }

    void EndPass() {
        if (groups.size() != 1) {
            Log::Warning("GUI: layout groups or areas left open at the end of the pass");
            groups.resize(1);
        }
        // A press that no control took removes the keyboard focus.
        if (down && !pressTaken) keyboard = 0;
        // Cleared only now, because buttons compare hot with their id in the frame of the release.
        if (up) hot = 0;
        DrawList& frame = World::Get().Service<RenderService>().Frame();
        for (const auto& [d, layer] : layers) frame.Append(layer);
    }

    DrawList& Layer() {
        // The map makes an empty list for a new depth; a width of 0 marks it as not yet set up.
        DrawList& l = layers[depth];
        if (l.Width() == 0) l.Reset(Screen::Width(), Screen::Height(), Color::Clear);
        return l;
    }

    // A control's id, and whether it takes this frame's press.
    int Control(const Rect& rect) {
        // Ids restart at 1 in each pass, so every interactive control must take one even when it
        // has no input to handle. Where controls overlap, the first one called gets the press,
        // whatever its depth.
        const int id = nextId++;
        if (down && !pressTaken && rect.Contains(mouse)) {
            hot = id;
            pressTaken = true;
        }
        return id;
    }

    void Fill(const Rect& rect, Color c) {
        // Tints multiply, so a zero alpha in any of the three draws nothing.
        c = c * background * color;
        if (c.a > 0) Layer().AddRect(rect, Affine2D::Identity(), c);
    }

    void Text(const Rect& rect, std::string_view text, const GuiStyle& style) {
        if (text.empty()) return;
        // Padding larger than the rect gives an empty inner rect, not a negative one.
        const Rect inner{rect.x + style.padding.left, rect.y + style.padding.top,
                         std::max(0.0f, rect.width - style.padding.left - style.padding.right),
                         std::max(0.0f, rect.height - style.padding.top - style.padding.bottom)};
        TextBlock run{std::string(text), style.fontSize, style.fontStyle, style.alignment, style.wordWrap, 1.0f};
        Layer().AddText(inner, Affine2D::Identity(), std::move(run), style.textColor * content * color);
    }

    void Record(GuiElementType type, const Rect& rect, std::string_view text) {
        elements.push_back({type, rect, std::string(text), depth});
    }

    // A box or label: the style's background and the text.
    void Panel(GuiElementType type, const Rect& rect, std::string_view text, const GuiStyle& style) {
        Record(type, rect, text);
        Fill(rect, style.background);
        Text(rect, text, style);
    }

    // ---- Layout -------------------------------------------------------------
    Vector2 Origin(const Group& g, float spacing) const {
        // The gap goes between elements only, so the first one sits at the edge of the group.
        const float gap = g.count > 0 ? spacing : 0;
        return g.horizontal ? Vector2{g.area.x + g.cursor + gap, g.area.y} : Vector2{g.area.x, g.area.y + g.cursor + gap};
    }

    Rect Advance(float w, float h, float spacing) {
        Group& g = groups.back();
        const Vector2 o = Origin(g, spacing);
        // The new cursor includes the gap: with spacing 4, two elements 20 high in a vertical
        // group land at 0 and 24 and leave the cursor at 44.
        g.cursor = (g.horizontal ? o.x - g.area.x + w : o.y - g.area.y + h);
        g.extent = std::max(g.extent, g.horizontal ? h : w);
        ++g.count;
        return {o.x, o.y, w, h};
    }

    Rect Place(std::string_view text, const GuiStyle& style, GuiLayout::Options options) {
        const Group& g = groups.back();
        // Negative means not given. If an option is repeated, the last one wins.
        float w = -1, h = -1;
        for (const GuiOption& o : options) (o.kind == GuiOption::Kind::Width ? w : h) = o.value;
        const float padW = style.padding.left + style.padding.right, padH = style.padding.top + style.padding.bottom;
        // In a row an element is as wide as its text; in a column it fills the width of the group.
        if (w < 0) w = g.horizontal ? Fonts::TextWidth(text, style.fontSize, style.fontStyle) + padW : g.area.width;
        if (h < 0) {
            TextBlock run{std::string(text), style.fontSize, style.fontStyle, style.alignment, style.wordWrap, 1.0f};
            // The width must be settled first, since the height depends on where the text wraps.
            const WrappedText l = Fonts::Layout(run, w - padW);
            // At least one line high, so empty text still gets a usable control.
            h = std::max(l.height, Fonts::LineHeight(style.fontSize)) + padH;
        }
        return Advance(w, h, style.spacing);
    }

    void BeginGroup(bool horizontal, bool isArea, const Rect& area) {
        Group child;
        child.horizontal = horizontal;
        child.isArea = isArea;
        if (isArea) {
            // An area is placed on the screen by its own rect and takes no room in the group
            // around it.
            child.area = area;
        } else {
            const Group& g = groups.back();
            const Vector2 o = Origin(g, kGroupSpacing);
            // A group inside a row gets the width that is left: in a row 200 wide with one element
            // ending at 50, it starts at 54 and has 146. The height is 0 because only the content
            // decides it.
            child.area = {o.x, o.y, g.horizontal ? g.area.xMax() - o.x : g.area.width, 0};
        }
        groups.push_back(child);
    }

    void EndGroup(bool horizontal, bool isArea) {
        // The root group can't be popped, and a mismatched End leaves the stack as it is.
        if (groups.size() < 2 || groups.back().isArea != isArea || (!isArea && groups.back().horizontal != horizontal)) {
            Log::Warning("GUI: End call without its Begin");
            return;
        }
        // Copied, because pop_back destroys the original.
        const Group child = groups.back();
        groups.pop_back();
        if (isArea) return;
        const float along = child.cursor, across = child.extent;
        // Advance finds the same origin BeginGroup used, as the parent can't move while a child is
        // on top and both use kGroupSpacing. A row inside a column takes the full width even if
        // its content is narrower.
        if (child.horizontal) Advance(groups.back().horizontal ? along : std::max(along, child.area.width), across, kGroupSpacing);
        else Advance(across, along, kGroupSpacing);
    }
};

// The first GUI call of a world creates the service.
GuiService& S() { return World::Get().Service<GuiService>(); }

// A colour with zero alpha counts as not set.
Color Or(Color c, Color fallback) { return c.a > 0 ? c : fallback; }

}  // namespace

// ---- Skin ------------------------------------------------------------------------

GuiSkin GuiSkin::Default() {
    // Styles without a hover or active colour fall back through Or, so only the controls that
    // react to the mouse set them.
    GuiSkin s;
    s.box.background = Color{0.1f, 0.1f, 0.1f, 0.75f};
    s.box.alignment = TextAnchor::UpperCenter;
    s.label.wordWrap = true;
    s.button.background = Color{0.3f, 0.3f, 0.3f, 0.9f};
    s.button.hoverBackground = Color{0.4f, 0.4f, 0.4f, 0.95f};
    s.button.activeBackground = Color{0.2f, 0.2f, 0.2f, 1.0f};
    s.button.alignment = TextAnchor::MiddleCenter;
    s.textField.background = Color{0.05f, 0.05f, 0.05f, 0.9f};
    s.textField.hoverBackground = Color{0.1f, 0.1f, 0.1f, 0.9f};
    s.textField.alignment = TextAnchor::MiddleLeft;
    return s;
}

// ---- State -----------------------------------------------------------------------

GuiSkin& Gui::Skin() { return S().skin; }
Color Gui::GetColor() { return S().color; }
void Gui::SetColor(Color c) { S().color = c; }
Color Gui::GetBackgroundColor() { return S().background; }
void Gui::SetBackgroundColor(Color c) { S().background = c; }
Color Gui::GetContentColor() { return S().content; }
void Gui::SetContentColor(Color c) { S().content = c; }
int Gui::Depth() { return S().depth; }
void Gui::SetDepth(int depth) { S().depth = depth; }
const std::vector<GuiElement>& Gui::Elements() { return S().elements; }

// One texture shared by all callers and kept across worlds: 4 by 4 pixels of four bytes, all 255.
const std::shared_ptr<const Texture>& Gui::WhiteTexture() {
    static const std::shared_ptr<const Texture> white =
        std::make_shared<const Texture>(Texture{4, 4, "white", std::vector<std::uint8_t>(4 * 4 * 4, 255)});
    return white;
}

// ---- Drawing ---------------------------------------------------------------------

void Gui::Box(const Rect& rect, std::string_view text) { Box(rect, text, Skin().box); }
void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) { S().Panel(GuiElementType::Box, rect, text, style); }

void Gui::Label(const Rect& rect, std::string_view text) { Label(rect, text, Skin().label); }
void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) { S().Panel(GuiElementType::Label, rect, text, style); }

bool Gui::Button(const Rect& rect, std::string_view text) { return Button(rect, text, Skin().button); }
bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    auto& s = S();
    // The id is taken before anything is drawn, so a press already shows in this frame.
    const int id = s.Control(rect);
    s.Record(GuiElementType::Button, rect, text);
    const bool inside = rect.Contains(s.mouse);
    const Color hover = Or(style.hoverBackground, style.background);
    // The pressed look needs the mouse to be inside: dragging off the button shows the normal
    // background, and dragging back shows it pressed again.
    s.Fill(rect, s.hot == id && s.held && inside ? Or(style.activeBackground, hover) : inside ? hover : style.background);
    s.Text(rect, text, style);
    // True for one frame, on release over the button that took the press. A press and release
    // within one frame also count, since Control has set hot by then.
    return s.up && s.hot == id && inside;
}

std::string Gui::TextField(const Rect& rect, std::string_view text) { return TextField(rect, text, Skin().textField); }
std::string Gui::TextField(const Rect& rect, std::string_view text, const GuiStyle& style) {
    auto& s = S();
    const int id = s.Control(rect);
    // The focus outlasts the release, unlike hot.
    if (s.down && s.hot == id) s.keyboard = id;
    // The field keeps no text of its own: the caller must store the returned value and pass it in
    // again next frame.
    std::string value(text);
    const bool focused = s.keyboard == id;
    if (focused) {
        // Text input (and the IME) stays on while a field has the keyboard;
        // the request's rect has a bottom-left origin.
        Input::RequestTextInput({rect.x, static_cast<float>(Screen::Height()) - rect.yMax(), rect.width, rect.height});
        // Backspace applies to the old text, before this frame's typing is added.
        if (Input::GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(value);
        value += Input::Current().text;
    }
    s.Record(GuiElementType::TextField, rect, value);
    const bool inside = rect.Contains(s.mouse);
    // A focused field keeps the hover colour wherever the mouse is.
    s.Fill(rect, inside || focused ? Or(style.hoverBackground, style.background) : style.background);
    s.Text(rect, value, style);
    if (focused) {
        // The caret after the text.
        const float x = rect.x + style.padding.left + Fonts::TextWidth(value, style.fontSize, style.fontStyle);
        const float h = Fonts::LineHeight(style.fontSize);
        // The caret is 2 wide, centred in height and held at the right edge when the text is
        // longer than the field: in a field 30 high with a line of 20 it starts 5 below the top.
        s.Layer().AddRect({std::min(x, rect.xMax() - 2), rect.y + (rect.height - h) / 2, 2, h}, Affine2D::Identity(),
                          style.textColor * s.content * s.color);
    }
    return value;
}

void Gui::DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture) {
    auto& s = S();
    s.Record(GuiElementType::Texture, rect, "");
    // The source is the whole texture; a null texture gets an empty source rect.
    const Rect source = texture ? Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)} : Rect{};
    // Takes only the general colour; the background and content tints don't apply.
    s.Layer().AddTexture(rect, Affine2D::Identity(), texture, source, s.color);
}

// ---- Layout ----------------------------------------------------------------------

void GuiLayout::BeginArea(const Rect& screenRect) { S().BeginGroup(false, true, screenRect); }
void GuiLayout::EndArea() { S().EndGroup(false, true); }
void GuiLayout::BeginHorizontal() { S().BeginGroup(true, false, {}); }
void GuiLayout::EndHorizontal() { S().EndGroup(true, false); }
void GuiLayout::BeginVertical() { S().BeginGroup(false, false, {}); }
void GuiLayout::EndVertical() { S().EndGroup(false, false); }

void GuiLayout::Space(float pixels) {
    Group& g = S().groups.back();
    // count is left alone, so the space adds to the normal gap: 10 after a first element 20 high
    // puts the next at 34 with spacing 4.
    g.cursor += pixels;
}

void GuiLayout::Box(std::string_view text, Options options) { Box(text, Gui::Skin().box, options); }
void GuiLayout::Box(std::string_view text, const GuiStyle& style, Options options) {
    // Place moves the cursor once per call, so each layout control must call it exactly once.
    Gui::Box(S().Place(text, style, options), text, style);
}

void GuiLayout::Label(std::string_view text, Options options) { Label(text, Gui::Skin().label, options); }
void GuiLayout::Label(std::string_view text, const GuiStyle& style, Options options) {
    Gui::Label(S().Place(text, style, options), text, style);
}

bool GuiLayout::Button(std::string_view text, Options options) { return Button(text, Gui::Skin().button, options); }
bool GuiLayout::Button(std::string_view text, const GuiStyle& style, Options options) {
    return Gui::Button(S().Place(text, style, options), text, style);
}

std::string GuiLayout::TextField(std::string_view text, Options options) { return TextField(text, Gui::Skin().textField, options); }
std::string GuiLayout::TextField(std::string_view text, const GuiStyle& style, Options options) {
    return Gui::TextField(S().Place(text, style, options), text, style);
}

}  // namespace Engine
