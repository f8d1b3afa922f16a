/*
 * Finds the object that a script message may go to. The object must be active, and an enabled
 * target on it must list exactly this message; an empty list accepts nothing. A refusal is logged
 * with its reason and returned as null.
 */
#include "Client/Framework/Scripts/ScriptMessageTarget.h"

#include <algorithm>

#include "Client/Framework/Scripts/ScriptText.h"

namespace Client::Framework::Scripts {

bool ScriptMessageTarget::Accepts(std::string_view message) const {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

Engine::GameObject* ScriptMessageTarget::Find(int rowId, std::string_view command, const std::string& objectName,
                                              const std::string& message) {
    Engine::GameObject* go = Engine::GameObject::Find(objectName);
    if (go) {
        // Several targets may sit on one object; one that accepts is enough.
        for (const auto* target : go->GetComponents<ScriptMessageTarget>())
            if (target->Enabled() && target->Accepts(message)) return go;
    }
    Engine::Log::Error(RowTag(rowId) + std::string(command) + ": refused the message [" +
                       Printable(message) + "] to [" + Printable(objectName) + "]" +
                       (go ? ": the object does not list it" : ": no such active object"));
    return nullptr;
}

}  // namespace Client::Framework::Scripts
