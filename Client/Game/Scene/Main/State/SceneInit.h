#pragma once
// The puzzle scene's first state: sounds and the bottom banner, then, once
// the resources are loaded, the fade-in, the stage's puzzle on the board,
// the stage text, the consent and review prompts, and Idle.

#include <any>

#include "Client/Framework/Scenes/FSMState.h"

namespace Client::Game::Scene {
class MainScene;
}

namespace Client::Game::Scene::Main::State {

class SceneInit : public Framework::Scenes::FSMState<MainScene> {
public:
    // The puzzle of a stage: its word count (3 to 14), its index among the
    // prepared puzzles of that size, and the share of blank letters.
    struct PuzzleChoice {
        int wordCount = 3;
        int index = 0;
        float blankRate = 0.5f;
    };
    // The stage table's record of the stage, or past the table (and for a
    // record whose word count is outside 3-14, logged) a draw from the band
    // of stage 999; without such a band or a positive weight in it (logged)
    // 3 words at 50 %. The index is the saved counter of that word count
    // modulo the prepared puzzles of that size, never negative.
    static PuzzleChoice ChoosePuzzle(int stage);

    void OnStart(const std::any& param) override;

private:
    void OnLoaded();
};

}  // namespace Client::Game::Scene::Main::State
