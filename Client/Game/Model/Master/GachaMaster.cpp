/*
 * Interprets a gacha record's currency and displayed item ids, and selects the gachas that are
 * open. Bad texts are logged with the gacha id and do not stop the caller.
 */
#include "Client/Game/Model/Master/GachaMaster.h"

#include <charconv>

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"

namespace Client::Game::Model::Master {

namespace {
constexpr std::array<std::string_view, 2> kGachaTypes{"Coin", "Gem"};
}

std::optional<GachaModel::GachaType> GachaModel::GetType() const {
    const auto parsed = ParseEnumName<GachaType>(gachaType, kGachaTypes);
    if (!parsed) Engine::Log::Warning(fmt::format("GachaMaster: gacha {} has a type that is neither Coin nor Gem", gachaId));
    return parsed;
}

std::vector<int> GachaModel::GetDisplayItemIdList() const {
    std::vector<int> out;
    for (const auto& piece : SplitText(displayItemId, ';')) {
        int value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character that does not fit, so the end check is what
        // rejects "12a"; ec catches overflow. "101;12a;103" gives 101 and 103.
        if (piece.empty() || ec != std::errc{} || end != piece.data() + piece.size()) {
            Engine::Log::Warning(fmt::format("GachaMaster: gacha {} shows an item id that is not a number; skipped", gachaId));
            continue;
        }
        out.push_back(value);
    }
    return out;
}

std::vector<GachaModel*> GachaMaster::GetOpenGachaList() const {
    // Evaluated afresh on each call, so a kept list does not follow later openings or closings.
    return FindAll([](const GachaModel& m) { return Client::Framework::Core::DateTimeEx::IsOpen(m.openAt, m.closeAt); });
}

}  // namespace Client::Game::Model::Master
