/*
 * Turns a stage's number, score and state into the frame's texts, and reports a tap with the
 * number last given to SetData. SetData also switches the highlight off, so SetForword must come
 * after it for the frame to stay highlighted. IsForword reads the highlight object itself, not a
 * separate flag.
 */
#include "Client/Game/Containers/UI/StageFrameContainer.h"

#include <string>

#include "Client/Framework/Localizations/LocalizeManager.h"

namespace Client::Game::Containers::UI {

using Result = Model::StageInfo::Result;

// Built on first use and copied into each frame's onClicked, so a tap before a listener is set
// does nothing.
const StageFrameContainer::ClickAction& StageFrameContainer::NoClick() {
    static const ClickAction none = [](int) {};
    return none;
}

void StageFrameContainer::SetData(int stage, int score, Result status) {
    stageIndex = stage;
    auto* texts = Framework::Localizations::LocalizeManager::Instance();
    std::string scoreLine;
    std::string statusLine;
    if (status == Result::Open) {
        scoreLine = texts->GetText("STAGE_SELECT_FRAME_SCORE");
    } else if (status != Result::Close) {
        scoreLine = std::to_string(score) + "%";
        statusLine = texts->GetText("STAGE_SELECT_FRAME_STATUS");
    }
    if (auto* t = stageText.Get()) t->SetText(std::to_string(stage));
    if (auto* t = scoreText.Get()) t->SetText(scoreLine);
    if (auto* t = statusText.Get()) t->SetText(statusLine);
    if (auto* go = forwordFrame.Get()) go->SetActive(false);
}

void StageFrameContainer::SetForword() {
    if (auto* go = forwordFrame.Get()) go->SetActive(true);
}

bool StageFrameContainer::IsForword() const {
    const auto* go = forwordFrame.Get();
    return go && go->ActiveSelf();
}

void StageFrameContainer::OnClick() {
    if (onClicked) onClicked(stageIndex);
}

}  // namespace Client::Game::Containers::UI
