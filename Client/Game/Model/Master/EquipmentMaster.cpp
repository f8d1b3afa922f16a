/*
 * Interprets the text columns of an equipment record, whose lists are separated by semicolons, and
 * finds records by item id. The texts are split and parsed again on each call, and nothing is
 * cached.
 */
#include "Client/Game/Model/Master/EquipmentMaster.h"

#include "Client/Game/Model/Master/MasterText.h"
#include "engine/core/log.h"

namespace Client::Game::Model::Master {

namespace {
// Both arrays are indexed by enum value, so their order must follow EquipmentType and EffectType;
// "Diamond" at index 9 is Diamond = 9.
constexpr std::array<std::string_view, 2> kEquipmentTypes{"Hat", "Neck"};
constexpr std::array<std::string_view, 11> kEffectTypes{"None",  "Life",   "Move",   "Rainbow", "BonusPoint", "Appear",
                                                        "Point", "Stripe", "Around", "Diamond", "Num"};
}  // namespace

std::optional<EquipmentModel::EquipmentType> EquipmentModel::GetEquipmentType() const {
    const auto parsed = ParseEnumName<EquipmentType>(equipmentType, kEquipmentTypes);
    if (!parsed)
        Engine::Log::Warning(fmt::format("EquipmentMaster: item {} has an equipment type that is neither Hat nor Neck", itemId));
    return parsed;
}

std::vector<EquipmentModel::EffectType> EquipmentModel::GetEffectType() const {
    std::vector<EffectType> out;
    for (const auto& piece : SplitText(effectType, ';')) {
        // "Life;Foo;Diamond" gives Life and Diamond, so a result's index need not match its
        // piece's. Repeated effects are kept.
        if (const auto effect = ParseEnumName<EffectType>(piece, kEffectTypes))
            out.push_back(*effect);
        else
            Engine::Log::Warning(fmt::format("EquipmentMaster: item {} names an effect that does not exist", itemId));
    }
    return out;
}

std::vector<std::string> EquipmentModel::GetAttachSlot() const { return SplitText(attachSlot, ';'); }

std::vector<std::string> EquipmentModel::GetSpriteName() const { return SplitText(spriteName, ';'); }

EquipmentModel* EquipmentMaster::Get(int itemId) const {
    // Id 0 finds nothing, even if a record carries it.
    if (itemId == 0) return nullptr;
    return FindFirst([&](const EquipmentModel& m) { return m.itemId == itemId; });
}

}  // namespace Client::Game::Model::Master
