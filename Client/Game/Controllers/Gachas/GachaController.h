#pragma once
// The gachas of a scene: which are open, their weighted lots and the draws.
//
// A draw picks each item with probability weight / sum of weights on the
// engine's shared generator (AMath::LotsDictonary). A draw that cannot be
// fair answers no ids, logged: an unknown gacha, no lots, every weight 0 or
// a sum beyond the int range. A negative weight is a data error and counts
// as 0. The tables are looked up at each use.

#include <utility>
#include <vector>

#include "Client/Framework/Core/SystemBehaviour.h"
#include "Client/Game/Model/Master/GachaMaster.h"

namespace Client::Game::Controllers::Gachas {

class GachaController : public Client::Framework::Core::SystemBehaviour {
    ENGINE_COMPONENT(GachaController, "Client.Game.Controllers.Gachas.GachaController")

public:
    // Logs a missing table; the tables are read at each use.
    void Initialize() override;
    Model::Master::GachaModel* Get(int gachaId) const;
    // The open gachas by dispOrder (file order among equals).
    std::vector<Model::Master::GachaModel*> GetOpenGachaList() const;
    // Item id -> weight, in order of first appearance; a later record of an
    // item replaces its weight in place.
    std::vector<std::pair<int, int>> GetLotDict(int gachaId) const;
    // count drawn item ids (none for count <= 0 or an unfair table).
    std::vector<int> Lot(int gachaId, int count) const;
};

}  // namespace Client::Game::Controllers::Gachas
