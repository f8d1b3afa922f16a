/*
 * Builds simple screen overlays out of engine objects in code, without any scene asset. NewRoot
 * makes a canvas that outlives scene loads, and NewModal puts a full-view cover and a centred
 * panel on one. The other functions stack up: NewRect creates a bare rect, Stretched and Placed
 * lay it out, Fill and Label add what is drawn, and CentredButton combines them.
 */
#include "engine/platform/internal/overlay_ui.h"

namespace Engine::Detail::Overlay {

// Ties the scale to width alone, so a layout is kUnitsWide units across at any resolution. A width
// of 0 yields 1, which avoids a canvas scaled to nothing.
float ViewScale() {
    const int width = Screen::Width();
    return width > 0 ? static_cast<float>(width) / kUnitsWide : 1.0f;
}

GameObject* NewRoot(const char* name, int sortingOrder) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    DontDestroyOnLoad(go);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetScaleFactor(ViewScale());
    return go;
}

// NewRoot sets the scale once; repeating it on each update lets an open modal follow a resized
// window.
void ViewScaleKeeper::Update() {
    if (Canvas* canvas = GetGameObject()->GetComponent<Canvas>()) canvas->SetScaleFactor(ViewScale());
}

Modal NewModal(const char* name, int sortingOrder, Vector2 panelSize) {
    constexpr Color kCover{0.04f, 0.05f, 0.07f, 0.72f};
    constexpr Color kPanel{0.98f, 0.98f, 0.97f, 1};
    GameObject* root = NewRoot(name, sortingOrder);
    root->AddComponent<ViewScaleKeeper>();
    RectTransform* cover = Stretched("Cover", root->GetTransform());
    Fill(cover, kCover, true);
    RectTransform* panel = Placed("Panel", cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, panelSize);
    Fill(panel, kPanel, true);
    return {root, panel};
}

RectTransform* NewRect(const char* name, Transform* parent) {
    return GameObject::Create<RectTransform>(name, parent)->GetTransformAs<RectTransform>();
}

RectTransform* Stretched(const char* name, Transform* parent, float inset) {
    RectTransform* rect = NewRect(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    // With the anchors in opposite corners the size is relative to the parent: an inset of 10
    // gives -20 on both axes, 10 units per side.
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

RectTransform* Placed(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform* rect = NewRect(name, parent);
    // Equal anchors make the size delta the rect's full size, independent of the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* Fill(RectTransform* rect, Color color, bool catchesTaps) {
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(catchesTaps);
    return image;
}

Text* Label(RectTransform* rect, std::string text, int fontSize, Color color) {
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetSupportRichText(false);
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    // A tap on the caption must reach the button's own image.
    label->SetRaycastTarget(false);
    return label;
}

Button* CentredButton(const char* name, RectTransform* parent, Vector2 position, Vector2 size, std::string text,
                      int fontSize, Color fill, Color ink, std::function<void()> onClick) {
    RectTransform* rect = Placed(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* button = rect->GetGameObject()->AddComponent<Button>();
    button->SetTargetGraphic(Fill(rect, fill, true));
    button->onClick.AddListener(std::move(onClick));
    Label(Stretched("Label", rect), std::move(text), fontSize, ink);
    return button;
}

}  // namespace Engine::Detail::Overlay
