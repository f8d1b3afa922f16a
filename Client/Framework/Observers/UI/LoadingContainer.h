#pragma once
// The scene's loading overlay, counted: every SetActive(true) adds one and
// shows rootImage; every SetActive(false) takes one away and hides it once
// the count is 0 or less. So the overlay stays up until each show has been
// matched by a hide. An extra hide drives the count below 0; the next show
// brings it back to 0 and still shows the overlay.
//
//   LoadingContainer::Instance()->SetActive(true);    // before a wait
//   LoadingContainer::Instance()->SetActive(false);   // when it is over
//
// One per scene (Client::Scenes::AddLoadingOverlay builds it); in a scene
// without one, Instance() makes a bare one that only counts. SetActive never
// activates or deactivates the container's own object.

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Observerss::UI {

class LoadingContainer : public Core::SceneSingleton<LoadingContainer> {
    ENGINE_COMPONENT(LoadingContainer, "Client.Framework.Observerss.UI.LoadingContainer")

public:
    Engine::Ref<Engine::GameObject> rootImage;   // the overlay, shown and hidden
    int count = 0;

    void SetActive(bool active) override;
};

}  // namespace Client::Framework::Observerss::UI
