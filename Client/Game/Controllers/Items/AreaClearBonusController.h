#pragma once
// The area-clear bonus: a product granted once per area and star level into
// the gift box, and the record of the pairs already given ("AreaClearBonus":
// "{area}-{level}" pieces joined by ",").
//
// Initialize loads the record once; IsGetted, Get and Give need it. Give does
// not ask IsGetted (the caller does). It checks the pair's product first: no
// master row, a product that is not assembled, or a line whose item the item
// master lacks is logged, and nothing is granted or recorded, so a Give after
// the data is fixed grants each line once. Otherwise every line becomes a gift
// ("エリア{area + 1}の星{level × 20 + 20}個を獲得した報酬です") and the pair is
// recorded, all in one save transaction. Record pieces are compared as text;
// empty ones (a stored text beginning with ",") match nothing.

#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/ItemProduct.h"
#include "engine/resources/sprite.h"

namespace Client::Game::Model::Master {
class AreaClearBonusMaster;
class ItemMaster;
}  // namespace Client::Game::Model::Master

namespace Client::Game::Controllers::Items {

class AreaClearBonusController : public Framework::Core::GameSingleton<AreaClearBonusController> {
    ENGINE_COMPONENT(AreaClearBonusController, "Client.Game.Controllers.Items.AreaClearBonusController")

public:
    enum class SaveKey { AreaClearBonus = 0 };

    bool initialize = false;
    std::vector<std::string> cleardList;

    // The tables, looked up in the master registry at each use.
    static Model::Master::AreaClearBonusMaster* master();
    static Model::Master::ItemMaster* itemMaster();
    bool isReady() const { return false; }   // nothing sets it

    void Initialize() override;
    bool IsGetted(int areaId, int level) const;
    // Null when the master has no row for the pair or its product is unknown.
    const Model::ItemProduct* Get(int areaId, int level) const;
    // True when the pair's gifts and record were committed.
    bool Give(int areaId, int level);
    std::shared_ptr<Engine::Sprite> GetThumbnailSprite(int itemId) const;   // always null

    static std::string Record(int areaId, int level);   // "{area}-{level}"
};

}  // namespace Client::Game::Controllers::Items
