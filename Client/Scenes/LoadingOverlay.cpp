/*
 * Builds the loading overlay as a template and adds a copy of it to a scene's canvas. The root
 * stays active and carries its own sorted canvas and the LoadingContainer, while the cover below
 * it holds everything visible and is what gets shown or hidden. A shared animator controller turns
 * the ring of dots. RegisterLoadingTemplates must run before AddLoadingOverlay.
 */
#include "Client/Scenes/LoadingOverlay.h"

#include <cmath>
#include <memory>
#include <string>

#include "Client/Framework/Observers/UI/LoadingContainer.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/UiBuild.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"

namespace Client::Scenes {

using Framework::Observerss::UI::LoadingContainer;

namespace {

constexpr Engine::Color kCover{0, 0, 0, 0.5f};
constexpr float kTurnSeconds = 1;
constexpr int kDots = 8;
constexpr float kRingSize = 96;
constexpr float kRingRadius = 36;
constexpr float kDotSize = 20;

// One clockwise turn a second, for ever.
std::shared_ptr<const Engine::AnimatorController> TurnController() {
    // Built on the first call and then shared by later overlays, which is possible because it is
    // const once returned.
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        auto clip = std::make_shared<Engine::AnimationClip>("Turn", true);
        // The angle runs evenly from 0 to -360, and both ends look the same, so the repeat shows
        // no jump. The negative end makes the turn clockwise.
        clip->AddCurve("", Engine::AnimatedProperty::LocalEulerZ,
                       Engine::AnimationCurve::Linear(0, 0, kTurnSeconds, -360));
        c->AddLayer("Base Layer").AddState("Turn", clip);
        return std::shared_ptr<const Engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

Engine::GameObject* MakeLoading(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("LoadingContainer", parent);
    auto* layer = root->GetGameObject()->AddComponent<Engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(kLoadingSortingOrder);
    auto* loading = root->GetGameObject()->AddComponent<LoadingContainer>();

    Engine::RectTransform* cover = Stretched("Cover", root);
    cover->GetGameObject()->AddComponent<Engine::Image>()->SetColor(kCover);   // takes every tap
    // Dots round a ring, fading towards its tail, the ring turning.
    Engine::RectTransform* circle = Pinned("Circle", cover, {0.5f, 0.5f}, {kRingSize, kRingSize});
    for (int i = 0; i < kDots; ++i) {
        // Counter-clockwise from the top: behind the first dot as the ring turns.
        const float angle = 2 * Engine::Mathf::PI * static_cast<float>(i) / kDots;
        // Dot 0 is at the top (0, 36), and dot 2, at a quarter turn, is on the left (-36, 0).
        Engine::RectTransform* dot = Pinned("Dot" + std::to_string(i), circle, {0.5f, 0.5f}, {kDotSize, kDotSize},
                                            {-kRingRadius * std::sin(angle), kRingRadius * std::cos(angle)});
        auto* image = dot->GetGameObject()->AddComponent<Engine::Image>();
        image->SetSprite(UiSprite("circle"));
        // Opacity falls from 1 at dot 0 to 0.6 at dot 4 and 0.3 at dot 7, so the tail stays
        // visible.
        image->SetColor({1, 1, 1, 1 - 0.8f * static_cast<float>(i) / kDots});
        image->SetRaycastTarget(false);
    }
    circle->GetGameObject()->AddComponent<Engine::Animator>()->SetController(TurnController());

    loading->rootImage = cover->GetGameObject();
    // Only the cover is switched off; the container on the root stays active and can show it
    // again.
    cover->GetGameObject()->SetActive(false);
    return root->GetGameObject();
}

}  // namespace

void RegisterLoadingTemplates() { Engine::Templates::Register(kLoadingTemplate, MakeLoading); }

LoadingContainer* AddLoadingOverlay(Engine::RectTransform* canvas) {
    // The sheet has to be loaded first, because the dots take their sprite from it.
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
    return InstantiateTemplate<LoadingContainer>(kLoadingTemplate, canvas);
}

}  // namespace Client::Scenes
