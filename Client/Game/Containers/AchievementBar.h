#pragma once
// A titled progress bar with a count "current/goal".
//
// Initialize(title, current, goal) writes the title and the count, shows
// the gauge and sets it to current / goal at once; SetProgress(current,
// goal) writes the count and animates the gauge there. A goal of 0 gives an
// empty bar for a count of 0 and a full one above.

#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Containers/GaugeContainer.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers {

class AchievementBar : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(AchievementBar, "Client.Game.Containers.AchievementBar")

public:
    using SystemBehaviour::Initialize;   // kept reachable beside the overload

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<GaugeContainer> gauge;

    void Initialize(const std::string& title, int currentCount, int goalCount);
    void SetProgress(int currentCount, int goalCount);

private:
    void ShowCount(int currentCount, int goalCount);
};

}  // namespace Client::Game::Containers
