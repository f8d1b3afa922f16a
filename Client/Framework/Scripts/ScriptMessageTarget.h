#pragma once
// Marks a scene object that scripts may send messages to, and lists which.
//
// Scripts come from downloadable masters, so the commands that send a named
// message to a scene object (ExecFunction, CustumExecute, CloseDialog) reach
// only an active object with a target listing that message ("Close" for a
// dialog that scripts may close).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace Client::Framework::Scripts {

class ScriptMessageTarget : public Engine::Component {
    ENGINE_COMPONENT(ScriptMessageTarget, "Client.Framework.Scripts.ScriptMessageTarget")

public:
    std::vector<std::string> messages;   // set by the scene data

    bool Accepts(std::string_view message) const;

    // The first active object named objectName when a target on it accepts
    // message; otherwise null, with an error naming the row id, the command,
    // the object and the message.
    static Engine::GameObject* Find(int rowId, std::string_view command, const std::string& objectName,
                                    const std::string& message);
};

}  // namespace Client::Framework::Scripts
