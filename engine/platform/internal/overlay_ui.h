#pragma once
// Building blocks of the desktop forms' overlays (placeholder ads, the store's
// confirmation, the platform dialogs, the review card): rectangles, plain
// fills and plain labels on a canvas of their own above every game canvas. The overlays' view is kUnitsWide units
// wide, as a phone's is 320 dp.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace Engine::Detail::Overlay {

inline constexpr float kUnitsWide = 320.0f;

// The modals' colours: their text, the button that goes ahead, the one that
// steps back, and a button's label.
inline constexpr Color kModalInk{0.16f, 0.18f, 0.24f, 1};
inline constexpr Color kGoAhead{0.27f, 0.66f, 0.36f, 1};
inline constexpr Color kStepBack{0.62f, 0.65f, 0.71f, 1};
inline constexpr Color kButtonInk{1, 1, 1, 1};

// The canvas scale that makes the view kUnitsWide units wide.
float ViewScale();
// A root object kept across scene loads, with a canvas of that sorting order
// scaled by ViewScale() (the owner keeps the scale current, or adds a
// ViewScaleKeeper).
GameObject* NewRoot(const char* name, int sortingOrder);

// Keeps the canvas on its object at ViewScale(), once a frame.
class ViewScaleKeeper final : public Component {
    ENGINE_COMPONENT(ViewScaleKeeper, "Engine.Detail.Overlay.ViewScaleKeeper")

protected:
    void Update() override;
};

// A modal: a root (NewRoot, its scale kept by a ViewScaleKeeper) whose dim
// cover over the whole view takes every tap, so the game below gets none,
// and a light panel of panelSize in the middle of the cover.
struct Modal {
    GameObject* root;
    RectTransform* panel;
};
Modal NewModal(const char* name, int sortingOrder, Vector2 panelSize);

RectTransform* NewRect(const char* name, Transform* parent);
// The parent's whole rectangle, less `inset` on every side.
RectTransform* Stretched(const char* name, Transform* parent, float inset = 0);
// A rect of `size` whose pivot sits at `position` from the anchor point.
RectTransform* Placed(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
Image* Fill(RectTransform* rect, Color color, bool catchesTaps);
// Centred text, drawn as it stands (no rich-text tags: texts may come from data).
Text* Label(RectTransform* rect, std::string text, int fontSize, Color color);
// A button of `size` centred at `position` from the parent's centre: a fill
// that takes taps, its label, and onClick.
Button* CentredButton(const char* name, RectTransform* parent, Vector2 position, Vector2 size, std::string text,
                      int fontSize, Color fill, Color ink, std::function<void()> onClick);

}  // namespace Engine::Detail::Overlay
