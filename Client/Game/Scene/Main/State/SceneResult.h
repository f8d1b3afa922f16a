#pragma once
// The puzzle scene once the board is solved.
//
// At entry, in one save transaction: "StageIndex" + 1, the word count's
// puzzle counter + 1, "GuageNum" one step on (0 after the fourth), and the
// stage's coins (the word count, and the word count + 10 more on the fourth
// clear); then the clear is reported and the clear caption plays. From the
// caption's end (t = 0) the result shows without crediting again:
//   0      score, achievement bar ("達成率", g/4) and background shown, the
//          big banner asked for; the score pops in (0 -> 1.5 -> 1, 0.3 s
//          each), the bar likewise from 0.3 s
//   1.1 s  the score counts from 0 to the word count over 0.5 s; its coins
//          fly from the score and it pulses
//   1.6 s  the bar steps on (the fourth: full, its bonus coins fly from the
//          bar); the Next button shows at scale 0 and pops in from 2.6 s
// Next (once): the big banner hidden, an interstitial that is not forced,
// and when it has closed (or none was shown) the scene loads again.

#include <any>

#include "Client/Framework/Scenes/FSMState.h"

namespace Client::Game::Scene {
class MainScene;
}

namespace Client::Game::Scene::Main::State {

class SceneResult : public Framework::Scenes::FSMState<MainScene> {
public:
    void OnStart(const std::any& param) override;
    void OnTouched(int type, int value) override;

private:
    void ShowResult();
    void CountScore();
    void StepGauge();

    int words = 0;           // the puzzle's word count: the score and the coins
    int gauge = 0;           // "GuageNum" before this clear
    bool nextShown = false;  // the Next button acts
    bool nextPressed = false;
};

}  // namespace Client::Game::Scene::Main::State
