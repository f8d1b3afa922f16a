/*
 * Turns the attribute and attack-type texts of a battle record into enum members.
 */
#include "Client/Game/Model/Master/BattleParamMaster.h"

#include <fmt/format.h>

namespace Client::Game::Model::Master {

BattleParamModel::Attribute BattleParamModel::GetAttribute() const {
    // The position in the list becomes the enum value ("Ice", index 3, is Ice = 3), so both must
    // keep the same order.
    return static_cast<Attribute>(
        ParseEnumText(attribute, {"Sord", "Arms", "Fire", "Ice"}, {}, fmt::format("BattleParamModel {} attribute", id)));
}

BattleParamModel::AttackType BattleParamModel::GetAttackType() const {
    return static_cast<AttackType>(
        ParseEnumText(attackType, {"Phys", "Magic"}, {}, fmt::format("BattleParamModel {} attackType", id)));
}

}  // namespace Client::Game::Model::Master
