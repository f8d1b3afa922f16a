#pragma once
// What the script engine's AddItem grants through: ids of the item table,
// gifts into ItemInventory and owned counts in ItemPossession, each saved at
// once. The game installs it before the first scene.

#include "Client/Framework/Scripts/ScriptItemGrant.h"

namespace Client::Game::Controllers::Items {

class ScriptItems : public Client::Framework::Scripts::ScriptItemGrant {
public:
    bool IsItem(int itemId) const override;
    void AddToInventory(int itemId, int count, const std::string& comment, int periodDay) override;
    void AddToPossession(int itemId, int count) override;

    static void Install();
};

}  // namespace Client::Game::Controllers::Items
