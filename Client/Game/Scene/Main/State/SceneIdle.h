#pragma once
// The puzzle scene while the player fills the board: the play controller
// each frame (Result once the board is solved) and the buttons under it.
//
//   HintButton             30 coins and a kana to place, else nothing; the
//                          first time a Yes/No question first; the right
//                          kana into the cursor cell, locked
//   FreeHintButton         an interstitial ready and a kana to place, else
//                          nothing; the first time ("FreeHintClicked" 0,
//                          counted at once) a Yes/No question first; a
//                          forced interstitial, the hint when it closes
//   PerfectHintButton      80 coins and the clue still covered, else nothing;
//                          the first time a question first; the cover goes
//   AddCoinButton          a question with the videos left today; Yes: the
//                          day's limit message, or a rewarded video worth 50
//                          coins (one video fewer once its message closes)
//   FreePerfectHintButton  the clue still covered; a question; Yes: a
//                          rewarded video that uncovers the clue

#include <any>

#include "Client/Framework/Scenes/FSMState.h"

namespace Client::Game::Scene {
class MainScene;
}

namespace Client::Game::Scene::Main::State {

class SceneIdle : public Framework::Scenes::FSMState<MainScene> {
public:
    void OnUpdate() override;
    void OnTouched(int type, int value) override;

private:
    void OnHint();
    void OnFreeHint();
    void OnPerfectHint();
    void OnAddCoin();
    void OnFreePerfectHint();
};

}  // namespace Client::Game::Scene::Main::State
