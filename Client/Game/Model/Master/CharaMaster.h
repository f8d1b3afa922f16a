#pragma once
// The character table of the merge battle: one record per character and
// level. Enemies and allies alike; the merge table finds allies by weapon
// and level, the stage grid places enemies by id.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class CharaModel : public Client::Framework::Dao::Model::ModelBase {
public:
    enum WeaponType : int { sword = 0, spear = 1, arrow = 2, magic = 3 };

    std::string attribute;      // shown in ToString only
    int level = 0;
    std::string weapon;         // a WeaponType member name, any letter case
    int hp = 0;
    int power = 0;              // damage of one hit
    int attack_interval = 0;
    int attack_length = 0;      // reach in tenths of a world unit
    int move_speed = 0;
    std::string head, body, left, right, backpack, horse;   // body-part objects ("" = none)
    std::string name;
    KG_MODEL(CharaModel, attribute, level, weapon, hp, power, attack_interval, attack_length, move_speed, head, body,
             left, right, backpack, horse, name)

    // weapon as a member, any letter case, or by its number; a text naming
    // no member is logged and gives sword.
    WeaponType GetWeaponType() const;
    // sword and spear; false for every other value.
    static bool IsDirectAttack(WeaponType type) { return type >= sword && type < arrow; }
    // head, body, left, right, backpack, horse.
    std::vector<std::string> GetGameObjectList() const;
    std::string ToString() const;
};

class CharaMaster : public Client::Framework::Dao::Master::MasterBase<CharaModel> {
    KG_MASTER(CharaMaster, "Client.Game.Model.Master.CharaMaster")

public:
    std::vector<CharaModel*>& allList() { return _allList.Of(*this); }
    CharaModel* Get(int charaId) { return FirstWithId(allList(), charaId); }
    // The first record of this level whose weapon text is exactly weapon.
    CharaModel* GetWeaponAndLevel(const std::string& weapon, int level);

private:
    RecordList<CharaModel> _allList;
};

}  // namespace Client::Game::Model::Master
