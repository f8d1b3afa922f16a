/*
 * Picks one of two scene names by a single stage value and hands it to the scene manager, leaving
 * no work for later frames.
 */
#include "Client/Game/Scene/BootScene.h"

#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Game/Model/StageInfo.h"

namespace Client::Game::Scene {

void BootScene::Initialize() {
    Engine::Log::Info("BootScene.Initalize");
    const std::string& next = Model::StageInfo::Instance()->GetForwordStage() == 0 ? openingScene : normalScene;
    Framework::Scenes::SceneManager::Instance()->Load(next, 0.25f, "ColorFadeTransition");
}

}  // namespace Client::Game::Scene
