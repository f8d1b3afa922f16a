#pragma once
// A button of the authoring tools that hands the text of its field to a
// callback. The callback starts as a do-nothing function and nothing assigns
// another, so pressing it has no effect.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/input_field.h"

namespace Client::Game::Word::Viewer {

class QuestionSaveButton : public Engine::Component {
    ENGINE_COMPONENT(QuestionSaveButton, "Client.Game.Word.Viewer.QuestionSaveButton")

public:
    Engine::Ref<Engine::InputField> inputField;
    std::function<void(const std::string&)> onClickSaveButton = [](const std::string&) {};

    // The field's committed text ("" without a field) to the callback.
    void OnClickSaveButton();
};

}  // namespace Client::Game::Word::Viewer
