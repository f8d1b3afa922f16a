/*
 * Reads a character record's weapon text as an enum member and finds a record by weapon and level.
 */
#include "Client/Game/Model/Master/CharaMaster.h"

#include <fmt/format.h>

namespace Client::Game::Model::Master {

CharaModel::WeaponType CharaModel::GetWeaponType() const {
    // List order must follow WeaponType, since the index is cast: "Arrow" and "2" both give arrow.
    return static_cast<WeaponType>(ParseEnumText(weapon, {"sword", "spear", "arrow", "magic"},
                                                 {.ignoreCase = true, .allowNumber = true},
                                                 fmt::format("CharaModel {} weapon", id)));
}

// Empty names stay in the list, so each part keeps its index and horse is at 5.
std::vector<std::string> CharaModel::GetGameObjectList() const { return {head, body, left, right, backpack, horse}; }

std::string CharaModel::ToString() const {
    return fmt::format("attribute:{} level:{} weapon:{} hp:{} power:{} attack_interval:{} attack_length:{} move_speed:{}",
                       attribute, level, weapon, hp, power, attack_interval, attack_length, move_speed);
}

CharaModel* CharaMaster::GetWeaponAndLevel(const std::string& weaponText, int lv) {
    // Unlike GetWeaponType, this compares letter case.
    return FirstOf(allList(), [&](const CharaModel& r) { return r.level == lv && r.weapon == weaponText; });
}

}  // namespace Client::Game::Model::Master
