#include "Client/Framework/Localizations/LocalizeObserver.h"
#include "Client/Framework/Scenes/Boot.h"
#include "Client/Game/GameConfig.h"
#include "Client/Scenes/Scenes.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

namespace Client::Scenes {

namespace {

// The standard dialogs' labels in a column, each bound to its key.
void AddDialogLabels() {
    Engine::GameObject* canvas = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    const char* keys[] = {"UI_DIALOG_OK", "UI_DIALOG_YES", "UI_DIALOG_NO", "UI_DIALOG_DECIDE", "UI_DIALOG_CANCEL"};
    float y = 760;
    for (const char* key : keys) {
        auto* go = Engine::GameObject::Create<Engine::RectTransform>(key, canvas->GetTransform());
        auto* rt = go->GetTransformAs<Engine::RectTransform>();
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetSizeDelta({480, 80});
        rt->SetAnchoredPosition({0, y});
        y -= 100;
        auto* text = go->AddComponent<Engine::Text>();
        text->SetFontSize(48);
        text->SetColor(Engine::Color{0.2f, 0.2f, 0.25f, 1});
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        go->AddComponent<Client::Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(key);
    }
}

}  // namespace

// The first scene of the process: its camera, which clears the frame to the
// game's paper colour, and the dialog labels in the player's language.
void RegisterBootScene() {
    Engine::SceneRegistry::Register("BootScene", [](Engine::Scene&) {
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>()->backgroundColor = Engine::Color{0.98f, 0.965f, 0.933f, 1};
        Engine::GameObject::Create("BootScene");
        AddDialogLabels();
        // Until the scene base exists, the boot scene runs the start-up
        // sequence itself.
        Client::Framework::Scenes::Boot::Instance()->Initialize(std::string(Game::GameConfig::BundleId), {});
    });
}

}  // namespace Client::Scenes
