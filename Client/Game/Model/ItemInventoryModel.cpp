/*
 * Stamps a gift-box entry with its creation time as text and works out its dates from that text on
 * request.
 */
#include "Client/Game/Model/ItemInventoryModel.h"

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"

namespace Client::Game::Model {

using Client::Framework::Core::DateTimeEx;

ItemInventoryModel::ItemInventoryModel() : createdAt(DateTimeEx::NowString()) {}

ItemInventoryModel::ItemInventoryModel(int itemId_, int count_, std::string comment_, int periodDay_)
    : itemId(itemId_), count(count_), comment(std::move(comment_)), createdAt(DateTimeEx::NowString()),
      periodDay(periodDay_) {}

Engine::DateTime ItemInventoryModel::GetCreatedAt() const { return DateTimeEx::Parse(createdAt); }

Engine::DateTime ItemInventoryModel::GetEndedAt() const {
    // Tested before createdAt is parsed, so an entry without end gets this date even when its text
    // is unreadable.
    if (periodDay == 0) return *Engine::DateTime::FromParts(2038, 1, 1);
    // With createdAt 2024/03/01 10:00:00 and periodDay 7 the end is 2024/03/08 10:00:00.
    return GetCreatedAt().AddDays(periodDay);
}

std::string ItemInventoryModel::ToString() const {
    return fmt::format("itemId[{}] count[{}] comment[{}] createdAt[{}] periodDay[{}]", itemId, count, comment,
                       createdAt, periodDay);
}

}  // namespace Client::Game::Model
