/*
 * Shows the name prompt filled with the saved name and hands the answer to a callback: result 1
 * stores the text in tempName, while another result drops onUpdatedName.
 */
#include "Client/Framework/Servers/LobiManager.h"

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"

namespace Client::Framework::Servers {

void LobiManager::ShowInputDialog() {
    UI::Dialog::DialogManager::Instance()->ShowInputDialog(
        kNamePrompt, Core::PlayerPrefsEx::GetString("LobiUserName"),
        [self = Engine::Ref<LobiManager>(this)](int result, const std::string& text) {
            // The callback may run after the manager is gone; Get then gives null and the answer
            // is dropped.
            LobiManager* manager = self.Get();
            if (!manager) return;
            if (result == 1) manager->SetName(text);
            else manager->onUpdatedName = nullptr;
        });
}

void LobiManager::SetName(const std::string& name) {
    Engine::Log::Info("SetName:" + name);
    tempName = name;
}

}  // namespace Client::Framework::Servers
