#pragma once
// The table of tutorial moments and the script labels they play: for a kind
// of moment (a stage count on the stage map, ...) the label to hand to
// ScriptEngine::Play. Filled at construction; the first matching row wins.

#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Game::Controllers::Tutorials {

class TutorialController : public Client::Framework::Core::GameSingleton<TutorialController> {
    ENGINE_COMPONENT(TutorialController, "Client.Game.Controllers.Tutorials.TutorialController")

public:
    enum class TutorialType { Map = 0, Puzzle = 1, Cloth = 2, Shop = 3, Gacha = 4 };

    struct TutorialData {
        TutorialType type = TutorialType::Map;
        int timing = 0;              // the moment within the type; for Map a stage count
        std::string scenarioLabel;   // the script label to play
    };

    std::vector<TutorialData> tutorialDataList;

    TutorialController();

    // The label of the first row of that type and timing; "" when none.
    std::string GetTutorialScenarioName(TutorialType type, int value) const;
};

}  // namespace Client::Game::Controllers::Tutorials
