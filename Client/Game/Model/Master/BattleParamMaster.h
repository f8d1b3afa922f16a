#pragma once
// Battle parameters of one character, keyed by the character's id.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class BattleParamModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum Attribute : int { Sord = 0, Arms = 1, Fire = 2, Ice = 3 };
    enum AttackType : int { Phys = 0, Magic = 1 };

    std::string attribute;    // an Attribute member name, exact case
    std::string attackType;   // an AttackType member name, exact case
    int hp = 0;
    int attack = 0;
    int attackLength = 0;
    int attackInterval = 0;
    int physDefence = 0;
    int magicDefence = 0;
    KG_MODEL(BattleParamModel, attribute, attackType, hp, attack, attackLength, attackInterval, physDefence,
             magicDefence)

    // A text naming no member is logged and gives the first member.
    Attribute GetAttribute() const;
    AttackType GetAttackType() const;
    // magicDefence against Magic, physDefence against anything else.
    int Defeince(AttackType type) const { return type == Magic ? magicDefence : physDefence; }
};

class BattleParamMaster : public Client::Framework::Dao::Master::MasterBase<BattleParamModel> {
    KG_MASTER(BattleParamMaster, "Client.Game.Model.Master.BattleParamMaster")

public:
    std::vector<BattleParamModel*>& allList() { return _allList.Of(*this); }
    BattleParamModel* Get(int charaId) { return FirstWithId(allList(), charaId); }

private:
    RecordList<BattleParamModel> _allList;
};

}  // namespace Client::Game::Model::Master
