#pragma once
// Owned equipment (hats and necks), their levels, what each wearer has on,
// and the sprites an item attaches.
//
// Every operation first runs Initialize when it has not run: the owned
// equipment ids and their levels (the owned count) in the order they are
// owned, and the loading of the two equipment sheets ("Spine/Items/itemHats",
// "Spine/Items/itemNecks"); isReady turns true once nothing is pending.
// Save keys: "CurrentHat{i}ItemId" and "CurrentNeck{i}ItemId" (item id worn
// in slot i, 0 = nothing). The equipment and item tables are looked up at
// each use.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/Master/EquipmentMaster.h"
#include "engine/resources/sprite.h"

namespace Client::Framework::Observerss {
class SpineObserver;
}

namespace Client::Game::Controllers::Items {

class EquipmentController : public Client::Framework::Core::GameSingleton<EquipmentController> {
    ENGINE_COMPONENT(EquipmentController, "Client.Game.Controllers.Items.EquipmentController")

public:
    using EquipmentType = Model::Master::EquipmentModel::EquipmentType;
    static constexpr std::string_view ItemHatSheet = "Spine/Items/itemHats";
    static constexpr std::string_view ItemNeckSheet = "Spine/Items/itemNecks";
    static constexpr std::string_view SaveKeyCurrentHatItemId = "CurrentHat{0}ItemId";
    static constexpr std::string_view SaveKeyCurrentNeckItemId = "CurrentNeck{0}ItemId";

    bool isReady = false;
    bool initialize = false;
    std::vector<std::pair<int, int>> gettedItemLevelDict;   // owned item id -> level, in entry order

    void Initialize() override;
    void Update() override;

    EquipmentType GetEquipmentType(int itemId);
    bool IsGetted(int itemId);
    int GetLevel(int itemId);
    int GetRarity(int itemId);
    std::string GetName(int itemId);
    // The index-th sprite of the item on its sheet; null for item 0, and
    // (logged) for an unknown item, an index past its names or a name that
    // is not a plain name.
    std::shared_ptr<Engine::Sprite> GetSprite(int itemId, int index);
    // Owned ids of that type in entry order; sorted: by rarity, then id.
    std::vector<int> GettedHatList(bool sort);
    std::vector<int> GettedNeckList(bool sort);
    int GetCurrentHatItemId(int index);
    int GetCurrentNeckItemId(int index);
    void Equipment(int index, int itemId, EquipmentType type);
    // A drawn item: nothing at level 10 or above (true); otherwise owned
    // count += count (saved) and the level + 1 (true) or 1 for a new item
    // (false).
    bool Acquire(int itemId, int count);
    std::string GetCurrentEffectString(int) { return ""; }
    // onLoaded once isReady: at once when it is, else at the first frame
    // (Update) on which it is.
    void IsReadyed(std::function<void()> onLoaded);
    // Once ready, each attach slot of the item gets its sprite. Item 0 or an
    // unknown item attaches nothing; slots without a sprite name are logged
    // and left alone.
    void AttachSprite(Client::Framework::Observerss::SpineObserver* spine, int itemId);
    void AttachSprite(Client::Framework::Observerss::SpineObserver* spine, EquipmentType, int itemId) {
        AttachSprite(spine, itemId);
    }

private:
    static Model::Master::EquipmentMaster* master();
    void Begin() {
        if (!initialize) Initialize();
    }
    std::vector<int> GettedList(EquipmentType type, bool sort);
    std::pair<int, int>* Find(int itemId);

    std::vector<std::function<void()>> pending;
};

}  // namespace Client::Game::Controllers::Items
