#pragma once
// A paid draw: the price in the gacha's currency, the draws, the spend and
// every drawn item, committed together.
//
// Draw(gachaId, count) takes count 1 (price cost) or 11 (price cost x 10)
// from the coin wallet or the gem wallet (free gems first). It is refused,
// with nothing spent or granted, for an unknown or closed gacha, a gacha
// whose type is neither Coin nor Gem, a negative cost, another count, a
// wallet that holds less than the price, or a draw that gives no ids (see
// GachaController::Lot). Otherwise the spend and each drawn id's Acquire are
// one save transaction: a failed commit (or a killed process) keeps neither.

#include <string>
#include <vector>

#include "Client/Game/Controllers/Gachas/GachaController.h"

namespace Client::Game::Controllers::Gachas {

struct DrawResult {
    enum class Status { Drawn, Refused, ShortOfFunds, NotSaved };
    Status status = Status::Refused;
    std::vector<int> ids;      // the drawn item ids, in draw order
    std::vector<int> newIds;   // the ids among them that were not owned before, once each
    bool ok() const { return status == Status::Drawn; }
};

class GachaService {
public:
    explicit GachaService(const GachaController& controller) : gachas(controller) {}

    // The price of count draws of the gacha; -1 when it cannot be drawn.
    long long Price(int gachaId, int count) const;
    // Whether the gacha's wallet holds the price of count draws.
    bool CanAfford(int gachaId, int count) const;
    DrawResult Draw(int gachaId, int count);

private:
    const GachaController& gachas;
};

}  // namespace Client::Game::Controllers::Gachas
