#pragma once
// Scene data of the loading overlay: the template kLoadingTemplate and
// AddLoadingOverlay, which gives a scene its LoadingContainer.
//
// The overlay fills the screen above everything else of the scene (a nested
// canvas drawn after the dialogs): a half-transparent black cover that takes
// every tap, with a "Circle" in its middle: eight dots of the UI sheet's
// "circle" round a ring, fading towards its tail, turning once a second. LoadingContainer shows and hides the
// cover (its rootImage); it starts hidden.

namespace Engine {
class RectTransform;
}
namespace Client::Framework::Observerss::UI {
class LoadingContainer;
}

namespace Client::Scenes {

inline constexpr const char* kLoadingTemplate = "Prefabs/UI/LoadingContainer";
inline constexpr int kLoadingSortingOrder = 110;   // the dialogs draw at 100

// Adds the overlay as the last child of canvas (a root canvas's rect
// transform) and loads the UI sheet. Call it once per scene builder.
Framework::Observerss::UI::LoadingContainer* AddLoadingOverlay(Engine::RectTransform* canvas);

}  // namespace Client::Scenes
