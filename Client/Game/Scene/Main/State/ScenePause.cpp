/*
 * Entering this state requests an interstitial; the empty callback leaves the state machine where
 * it is.
 */
#include "Client/Game/Scene/Main/State/ScenePause.h"

#include "Client/Framework/Ads/ApplovinMax.h"

namespace Client::Game::Scene::Main::State {

void ScenePause::OnStart(const std::any&) { Framework::Ads::ApplovinMax::Instance()->ShowInterstitial([] {}); }

}  // namespace Client::Game::Scene::Main::State
