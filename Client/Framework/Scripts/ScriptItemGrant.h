#pragma once
// How the script engine's AddItem reaches the item economy, which lives in
// the game: the game installs a grant at start-up. Without one, AddItem rows
// are refused.

#include <memory>
#include <string>

namespace Client::Framework::Scripts {

class ScriptItemGrant {
public:
    virtual ~ScriptItemGrant() = default;

    virtual bool IsItem(int itemId) const = 0;   // an id of the item table
    // A gift-box entry, saved at once.
    virtual void AddToInventory(int itemId, int count, const std::string& comment, int periodDay) = 0;
    // Owned count += count, saved at once.
    virtual void AddToPossession(int itemId, int count) = 0;

    static void Install(std::shared_ptr<ScriptItemGrant> grant);
    static ScriptItemGrant* Installed();   // null when none is installed
};

}  // namespace Client::Framework::Scripts
