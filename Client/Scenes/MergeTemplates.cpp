/*
 * Builds the small UI objects of the merge table and the level-up panel in code. Each factory
 * makes a centred root under the given parent, adds the components, fills in the references these
 * need to their own child objects and returns the root. RegisterMergeTemplates ties the factories
 * to the template keys, by which scenes then find or instantiate them. Sprites from the merge
 * sheet are looked up while a factory runs, so the sheet must be loaded by then.
 */
#include "Client/Scenes/MergeTemplates.h"

#include "Client/Game/Containers/EffectLight.h"
#include "Client/Game/Containers/LevelUpButton.h"
#include "Client/Game/Containers/MergeCellContainer.h"
#include "Client/Game/Containers/MergeObjectContainer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/ui/drag_drop.h"

namespace Client::Scenes {

using Game::Containers::EffectLight;
using Game::Containers::LevelUpButton;
using Game::Containers::MergeCellContainer;
using Game::Containers::MergeObjectContainer;

namespace {

constexpr Engine::Color kLightTint{1, 0.93f, 0.55f, 0.85f};

std::shared_ptr<Engine::Sprite> MergeSprite(const std::string& name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(kMergeSheet, name);
}

// With both anchors on one point the size delta is the real size, whatever the parent measures.
// Callers may re-anchor the root afterwards, as the level-up panel does.
Engine::RectTransform* Root(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    Engine::RectTransform* rect = NewRect(name, parent);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    return rect;
}

// Pictures ignore the pointer unless the caller turns that back on, so decoration can't swallow a
// press meant for something beneath it.
Engine::Image* Picture(Engine::RectTransform* rect, const std::string& sprite, bool sliced = false) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(MergeSprite(sprite));
    if (sliced) image->SetType(Engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    return image;
}

Engine::GameObject* MakeCell(Engine::Transform* parent) {
    Engine::RectTransform* rect = Root("MergeCell", parent, {96, 96});
    Picture(rect, "cell", true)->SetRaycastTarget(true);   // the pointer finds the cell by it
    rect->GetGameObject()->AddComponent<Engine::DragAndDropCell>();
    rect->GetGameObject()->AddComponent<MergeCellContainer>();
    return rect->GetGameObject();
}

Engine::GameObject* MakeObject(Engine::Transform* parent) {
    Engine::RectTransform* rect = Root("MergeObject", parent, {88, 88});
    auto* icon = rect->GetGameObject()->AddComponent<MergeObjectContainer>();
    Engine::Image* picture = Picture(rect, "");
    // The item is grabbed by this picture, so it has to receive the pointer again.
    picture->SetRaycastTarget(true);
    picture->SetPreserveAspect(true);
    icon->objectImage = picture;
    Engine::RectTransform* frame = Stretched("Frame", rect);
    // On stretched anchors the size delta is added to the parent's size: 88 + 8 = 96, so the frame
    // reaches the edge of a 96-unit cell.
    frame->SetSizeDelta({8, 8});
    // The frame lies over the unit picture and keeps its raycast off, so that a press goes through
    // to the draggable picture.
    icon->frameImage = Picture(frame, "frame_sword");
    icon->item = rect->GetGameObject()->AddComponent<Engine::DragAndDropItem>();
    return rect->GetGameObject();
}

Engine::GameObject* MakeRow(Engine::Transform* parent) {
    Engine::RectTransform* rect = Root("MergeRow", parent, {600, 100});
    // The row is 4 units taller than a 96-unit cell. Its plate is a child, which leaves the root
    // free of graphics.
    Picture(Stretched("Plate", rect), "row", true);
    return rect->GetGameObject();
}

Engine::GameObject* MakeLevelUpButton(Engine::Transform* parent) {
    Engine::RectTransform* rect = Root("LevelUpButton", parent, {190, 130});
    Engine::Image* plate = SlicedImage(rect->GetGameObject(), "button_orange");
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    auto* levelUp = rect->GetGameObject()->AddComponent<LevelUpButton>();
    // The listener holds a Ref and checks it at each click, so a click after the component is
    // destroyed does nothing.
    button->onClick.AddListener(levelUp, [levelUp = Engine::Ref<LevelUpButton>(levelUp)] {
        if (LevelUpButton* b = levelUp.Get()) b->OnClick();
    });
    Label(Pinned("Title", rect, {0.5f, 1}, {180, 34}, {0, -10}), 22, Engine::Color::White);
    levelUp->levelText = Label(Pinned("Level", rect, {0.5f, 0.5f}, {180, 40}, {0, 6}), 32, Engine::Color::White,
                               Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold);
    Engine::RectTransform* price = Pinned("Price", rect, {0.5f, 0}, {180, 36}, {0, 14});
    // The amount spans -18 to 82 around the price's centre and the coin -56 to -24, which leaves a
    // gap of 6.
    levelUp->coinText = Label(Pinned("Amount", price, {0.5f, 0.5f}, {100, 36}, {32, 0}), 24, Engine::Color::White,
                              Engine::TextAnchor::MiddleLeft);
    Engine::RectTransform* coin = Pinned("Coin", price, {0.5f, 0.5f}, {32, 32}, {-40, 0});
    Picture(coin, "coin");
    levelUp->coinImage = coin->GetGameObject();
    // Shares the coin's spot, so one of the two is meant to be visible at a time. The video
    // picture starts inactive and the coin shows first.
    Engine::RectTransform* movie = Pinned("Movie", price, {0.5f, 0.5f}, {36, 36}, {-40, 0});
    Picture(movie, "video");
    levelUp->movieImage = movie->GetGameObject();
    movie->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

Engine::GameObject* MakeEffectLight(Engine::Transform* parent) {
    Engine::RectTransform* rect = Root("EffectLight", parent, {240, 240});
    auto* light = rect->GetGameObject()->AddComponent<EffectLight>();
    Engine::RectTransform* circle = Stretched("Circle", rect);
    Picture(circle, "light")->SetColor(kLightTint);
    light->circle = circle->GetGameObject();
    // Just the child is switched off; the root with its EffectLight stays active and can turn the
    // circle on through its reference.
    circle->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

}  // namespace

// Has to run before a scene asks for one of these keys.
void RegisterMergeTemplates() {
    Engine::Templates::Register(kMergeCellTemplate, MakeCell);
    Engine::Templates::Register(kMergeObjectTemplate, MakeObject);
    Engine::Templates::Register(kMergeRowTemplate, MakeRow);
    Engine::Templates::Register(kLevelUpButtonTemplate, MakeLevelUpButton);
    Engine::Templates::Register(kEffectLightTemplate, MakeEffectLight);
}

}  // namespace Client::Scenes
