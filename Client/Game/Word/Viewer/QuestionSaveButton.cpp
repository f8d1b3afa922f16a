#include "Client/Game/Word/Viewer/QuestionSaveButton.h"

namespace Client::Game::Word::Viewer {

void QuestionSaveButton::OnClickSaveButton() {
    const Engine::InputField* field = inputField.Get();
    const std::string text = field ? field->GetText() : std::string();
    // A copy: the callback may replace itself.
    const auto callback = onClickSaveButton;
    if (callback) callback(text);
}

}  // namespace Client::Game::Word::Viewer
