#pragma once
// MetaGameDemo's animals screen ("どうぶつ"): buttons that raise each kind
// of collection progress by one and two achievement events, the counts, and
// the collection as a grid of animals. An unlock plays the unlock banner;
// tapping an unlocked animal chooses it (saved). "ずかん" ("ViewerButton")
// opens the 3D viewer (CollectionContainer) built afresh on the current
// progress; choosing there is saved too and refreshes the grid.
//
// Initialize (the demo's, once the masters are loaded) initialises the
// achievement counters and makes the viewer.

#ifdef KANAGRID_DEBUG

#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine
namespace Client::Game::Containers {
class SkinAchievementContainer;
namespace Collections {
class CollectionButton;
class CollectionContainer;
class CollectionSheetContainer;
}  // namespace Collections
}  // namespace Client::Game::Containers

namespace Client::Scenes {

class MetaGameDemo;

class MetaGameAnimals : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(MetaGameAnimals, "Client.Scenes.MetaGameAnimals")

public:
    void Build(MetaGameDemo* demo, Engine::RectTransform* canvas);
    void Initialize() override;

    void OnClickAnimals();
    void OnClickViewer();
    // Raises the kind (1 to 7) by one; an unlock plays the banner.
    void Raise(int kind);
    void Choose(int recordId);

    Engine::GameObject* Panel() const { return panel.Get(); }
    Game::Containers::SkinAchievementContainer* Banner() const { return banner.Get(); }
    Game::Containers::Collections::CollectionContainer* Viewer() const { return viewer.Get(); }
    const std::vector<Engine::Ref<Game::Containers::Collections::CollectionButton>>& Buttons() const { return buttons; }

protected:
    void Update() override;

private:
    void Refresh();

    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Text> statusText;
    Engine::Ref<Engine::RectTransform> gridRoot;
    Engine::Ref<Game::Containers::Collections::CollectionSheetContainer> sheet;
    std::vector<Engine::Ref<Game::Containers::Collections::CollectionButton>> buttons;
    Engine::Ref<Game::Containers::SkinAchievementContainer> banner;
    Engine::Ref<Game::Containers::Collections::CollectionContainer> viewer;
    int placed = 0;   // PrefabName events sent
};

}  // namespace Client::Scenes

#endif  // KANAGRID_DEBUG
