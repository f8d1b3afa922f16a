#pragma once
// The equipment table: the hat and neck items worn by the player's
// character, their rarity, effects and the sprites they attach.

#include <optional>
#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Framework/Dao/ModelBase.h"

namespace Client::Game::Model::Master {

class EquipmentModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum class EquipmentType { Hat = 0, Neck = 1 };
    enum class EffectType {
        None = 0, Life = 1, Move = 2, Rainbow = 3, BonusPoint = 4, Appear = 5, Point = 6, Stripe = 7, Around = 8,
        Diamond = 9, Num = 10,
    };
    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 10;

    int itemId = 0;
    std::string equipmentType;   // "Hat" or "Neck"
    int rarity = 0;              // stars; 4 and above get special frames
    std::string color;           // not interpreted
    std::string effectType;      // EffectType names separated by ";"
    int effectMinValue = 0;
    int effectMaxValue = 0;
    std::string attachSlot;      // skeleton slot names separated by ";"
    std::string spriteName;      // one sprite name per attach slot, separated by ";"
    KG_MODEL(EquipmentModel, itemId, equipmentType, rarity, color, effectType, effectMinValue, effectMaxValue,
             attachSlot, spriteName)

    // `equipmentType` read as an EquipmentType; empty, logged, otherwise.
    std::optional<EquipmentType> GetEquipmentType() const;
    // Each ";"-separated piece of `effectType`, in order; a piece that names
    // no effect is logged and left out.
    std::vector<EffectType> GetEffectType() const;
    std::vector<std::string> GetAttachSlot() const;
    std::vector<std::string> GetSpriteName() const;
};

class EquipmentMaster : public Client::Framework::Dao::Master::MasterBase<EquipmentModel> {
    KG_MASTER(EquipmentMaster, "Client.Game.Model.Master.EquipmentMaster")

public:
    // Null for item id 0; otherwise the first record of that item, or null.
    EquipmentModel* Get(int itemId) const;
};

}  // namespace Client::Game::Model::Master
