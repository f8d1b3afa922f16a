#pragma once
// One gift-box entry: an item, how many, why it was given, when, and for how
// many days it stays valid (0: no end). createdAt is written by
// DateTimeEx::NowString ("yyyy/MM/dd H:mm:ss").

#include <string>

#include "Client/Framework/Core/Reflect.h"
#include "engine/core/date_time.h"

namespace Client::Game::Model {

class ItemInventoryModel {
public:
    int itemId = 0;
    int count = 0;
    std::string comment;
    std::string createdAt;
    int periodDay = 0;
    KG_FIELDS(itemId, count, comment, createdAt, periodDay)

    ItemInventoryModel();   // created now
    ItemInventoryModel(int itemId, int count, std::string comment, int periodDay);

    // createdAt read back; 0001/01/01 0:00:00 (logged) when it is no date.
    Engine::DateTime GetCreatedAt() const;
    // GetCreatedAt() + periodDay days; 2038/01/01 0:00:00 when periodDay is 0.
    Engine::DateTime GetEndedAt() const;
    std::string ToString() const;
};

}  // namespace Client::Game::Model
