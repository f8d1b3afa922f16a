/*
 * Builds merge table cells and converts their state between enum and saved text through one name
 * table.
 */
#include "Client/Game/Controllers/CharaData.h"

#include <array>
#include <utility>

namespace Client::Game::Controllers {

namespace {
// The order must follow the numbers of State: StateName indexes by value and GetState casts the
// index back.
constexpr std::array<const char*, 4> kStateNames{"Idle", "Battle", "Present", "Null"};
}

CharaData::CharaData(int index) : mergePlaceIndex(index), state(StateName(State::Null)) {}

CharaData::CharaData(std::string weapon_, int level, int index)
    : weapon(std::move(weapon_)), charaLevel(level), mergePlaceIndex(index), state(StateName(State::Idle)) {}

std::optional<CharaData::State> CharaData::GetState() const {
    for (std::size_t i = 0; i < kStateNames.size(); ++i)
        if (state == kStateNames[i]) return static_cast<State>(i);
    return std::nullopt;
}

void CharaData::SetState(State s) { state = StateName(s); }

const char* CharaData::StateName(State s) {
    // A negative value becomes a huge unsigned index, so the range check turns it into "" as well.
    const auto i = static_cast<std::size_t>(s);
    return i < kStateNames.size() ? kStateNames[i] : "";
}

std::string CharaData::ToString() const {
    return "weapon:" + weapon + " / level:" + std::to_string(charaLevel) + " / index:" +
           std::to_string(mergePlaceIndex) + " / state:" + state;
}

}  // namespace Client::Game::Controllers
