/*
 * Fills a fixed list of eleven Map rows once, then answers lookups by scanning it from the front.
 */
#include "Client/Game/Controllers/Tutorials/TutorialController.h"

namespace Client::Game::Controllers::Tutorials {

TutorialController::TutorialController() {
    tutorialDataList.push_back({TutorialType::Map, 1, "Opening"});
    // Adds ten rows, for stages 20, 40 and so on to 200; stage 40 gives "Area40Clear".
    for (int stage = 20; stage <= 200; stage += 20)
        tutorialDataList.push_back({TutorialType::Map, stage, "Area" + std::to_string(stage) + "Clear"});
}

std::string TutorialController::GetTutorialScenarioName(TutorialType type, int value) const {
    for (const TutorialData& row : tutorialDataList)
        if (row.type == type && row.timing == value) return row.scenarioLabel;
    return "";
}

}  // namespace Client::Game::Controllers::Tutorials
