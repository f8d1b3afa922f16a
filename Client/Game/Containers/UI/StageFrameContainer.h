#pragma once
// One stage's frame on the stage map: its number, its state and best score,
// and the highlight of the furthest opened stage. A tap on the frame tells
// onClicked the stage number.
//
//   Open    score: STAGE_SELECT_FRAME_SCORE, status: ""
//   Close   score: "", status: ""
//   other   score: the best score and "%", status: STAGE_SELECT_FRAME_STATUS
//           (Clear, and any number a damaged save may hold)

#include <functional>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/StageInfo.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class StageFrameContainer : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(StageFrameContainer, "Client.Game.Containers.UI.StageFrameContainer")

public:
    using ClickAction = std::function<void(int)>;

    Engine::Ref<Engine::Text> stageText;   // each text may be missing
    Engine::Ref<Engine::Text> statusText;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::GameObject> forwordFrame;
    int stageIndex = 0;
    ClickAction onClicked = NoClick();

    // Writes the texts, keeps the stage and hides the highlight.
    void SetData(int stage, int score, Model::StageInfo::Result status);
    void SetForword();
    // Bound to the frame's button: onClicked(stageIndex).
    void OnClick();

    bool IsForword() const;

private:
    static const ClickAction& NoClick();
};

}  // namespace Client::Game::Containers::UI
