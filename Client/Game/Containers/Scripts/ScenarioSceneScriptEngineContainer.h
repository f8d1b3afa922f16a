#pragma once
// The container of a scenario screen: a plain or sprite background, a
// spotlight mask with a pointer arrow, and a touch object that scripts show
// and hide.
//
// CreateBg's sprite name must be one path segment and the sheet path
// (folder + sprite name) a data path; a refused row is logged and changes
// nothing. The Text window "ScenarioWindow" goes on at once; any other
// window waits for ScriptEngine::Finish().

#include "Client/Framework/Observers/MaskObserver.h"
#include "Client/Framework/UI/Dialog/TextDialog.h"
#include "Client/Game/Containers/Scripts/ScriptEngineContainer.h"
#include "engine/ui/image.h"

namespace Client::Game::Containers::Scripts {

class ScenarioSceneScriptEngineContainer : public ScriptEngineContainer {
    ENGINE_COMPONENT(ScenarioSceneScriptEngineContainer, "Client.Game.Containers.Scripts.ScenarioSceneScriptEngineContainer")

public:
    static constexpr std::string_view ScenarioWindowName = "ScenarioWindow";

    Engine::Ref<Engine::GameObject> bgObject;          // the plain background
    Engine::Ref<Engine::Image> sheetBg;                // the sprite background
    Engine::Ref<Engine::GameObject> touchableObject;   // shown by Touchable 0
    Engine::Ref<Client::Framework::UI::Dialog::TextDialog> scenarioWindow;   // no operation uses it
    Engine::Ref<Client::Framework::Observerss::MaskObserver> maskObserver;   // the spotlight

    void Initialize() override;                 // hides the plain background
    // R(1) sprite, R(2) sheet folder: "" shows the plain background; else
    // the sprite background with that sprite of the sheet folder + sprite.
    void CreateBg(const Row& row) override;
    void HideBg() override;
    // F(3) x, F(4) y, F(5) width, F(6) height: the mask's clear rectangle;
    // the arrow one height below a rectangle in the upper half (y > 0),
    // flipped to point up, else one height above it.
    void CreateMaskBg(const Row& row) override;
    void HideMaskBg() override;
    void Text(const Row& row, Done done) override;
    void HideText() override {}
    void End() override;
    void SetTouchable(bool active) override;

    bool NeverCallsDone(const Row& row) override;
};

}  // namespace Client::Game::Containers::Scripts
