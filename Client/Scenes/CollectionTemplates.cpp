/*
 * Builds the skin achievement banner and the collection button as templates, and registers the
 * animal templates along with them. Each builder makes the rects, adds the component that runs
 * them and hands it the parts through its fields. The banner takes a sprite from the gacha sheet
 * while it is being made, so that sheet has to be loaded first.
 */
#include "Client/Scenes/CollectionTemplates.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Game/Containers/Collections/CollectionButton.h"
#include "Client/Game/Containers/SkinAchievementContainer.h"
#include "Client/Scenes/AnimalTemplates.h"
#include "Client/Scenes/GachaTemplates.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/ui/button.h"

namespace Client::Scenes {

namespace {

// Fits the sprite inside the rect without stretching it and lets taps through to what lies below.
// A null sprite leaves the image to be filled in later.
Engine::Image* Picture(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

Engine::GameObject* MakeBanner(Engine::Transform* parent) {
    Engine::RectTransform* top = Pinned("SkinAchievementBanner", parent, {0.5f, 1}, {600, 260});
    auto* banner = top->GetGameObject()->AddComponent<Game::Containers::SkinAchievementContainer>();
    Engine::RectTransform* root = Stretched("Root", top);
    // Starts 50 above the top edge of Root, so 150 of its 200 height lies inside.
    Engine::RectTransform* back = Pinned("Back", root, {0.5f, 1}, {560, 200}, {0, 50});
    back->SetPivot({0.5f, 1});
    SlicedImage(back->GetGameObject(), "banner")->SetRaycastTarget(false);
    // With the pivot moved to the middle, the centre is at x 110, the same as the animal's: 40 +
    // 140 / 2.
    Engine::RectTransform* circle = Pinned("Circle", back, {0, 0.5f}, {180, 180}, {110, 0});
    circle->SetPivot({0.5f, 0.5f});   // turns about its middle, behind the animal
    Picture(circle, Framework::Core::ResourceManager::Instance()->GetSprite(kGachaSheet, "movie_burst"));
    banner->circleTransform = circle;
    banner->animalImage = Picture(Pinned("Animal", back, {0, 0.5f}, {140, 140}, {40, 0}), nullptr);
    // Spans x 194 to 544 of the 560-wide back, which keeps the text 14 clear of the animal.
    banner->text = Label(Pinned("Text", back, {1, 0.5f}, {350, 120}, {-16, 0}), 21, kInk,
                         Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold);
    banner->root = root->GetGameObject();
    banner->backRoot = back;
    // Only Root is hidden; the object that holds the banner component stays active.
    root->GetGameObject()->SetActive(false);
    return top->GetGameObject();
}

Engine::GameObject* MakeCollectionButton(Engine::Transform* parent) {
    Engine::RectTransform* root = Pinned("CollectionButton", parent, {0.5f, 0.5f}, {120, 120});
    auto* button = root->GetGameObject()->AddComponent<Game::Containers::Collections::CollectionButton>();
    Engine::Image* frame = SlicedImage(root->GetGameObject(), "cell");
    button->frameImage = frame;
    // Leaves 10 of the 120-wide frame visible on each side.
    button->image = Picture(Pinned("Image", root, {0.5f, 0.5f}, {100, 100}), nullptr);
    auto* tap = root->GetGameObject()->AddComponent<Engine::Button>();
    tap->SetTargetGraphic(frame);
    // The reference is tested at the time of the tap, so a tap after the button is gone does
    // nothing.
    tap->onClick.AddListener(button, [b = Engine::Ref<Game::Containers::Collections::CollectionButton>(button)] {
        if (b) b->OnClickButton();
    });
    return root->GetGameObject();
}

}  // namespace

// A scene that calls this gets the animal templates too and need not register them itself.
void RegisterCollectionTemplates() {
    Engine::Templates::Register(kSkinBannerTemplate, MakeBanner);
    Engine::Templates::Register(kCollectionButtonTemplate, MakeCollectionButton);
    RegisterAnimalTemplates();
}

}  // namespace Client::Scenes
