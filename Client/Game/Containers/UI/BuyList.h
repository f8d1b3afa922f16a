#pragma once
// One row of the purchase dialog: the pack's name, its description and the
// price, and a button that tells onSelected the row's store id.

#include <functional>
#include <string>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Client::Game::Containers::UI {

class BuyList : public Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(BuyList, "Client.Game.Containers.UI.BuyList")

public:
    std::function<void(const std::string&)> onSelected = [](const std::string&) {};
    Engine::Ref<Engine::Button> onButton;
    Engine::Ref<Engine::Text> itemText;      // each text may be missing
    Engine::Ref<Engine::Text> commentText;
    Engine::Ref<Engine::Text> prizeText;
    std::string key;

    // Keeps key; writes each text that is there.
    void SetText(const std::string& key, const std::string& itemName, const std::string& comment,
                 const std::string& prize);
    // Bound to the row's button: onSelected(key).
    void OnButtonClicked();
};

}  // namespace Client::Game::Containers::UI
