#pragma once
// User profiles, drawn by language or country code.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class UserModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string name;
    std::string country;   // a language or country code, matched by GetLot
    std::string gender;
    std::string image;
    KG_MODEL(UserModel, name, country, gender, image)
};

class UserMaster : public Client::Framework::Dao::Master::MasterBase<UserModel> {
    KG_MASTER(UserMaster, "Client.Game.Model.Master.UserMaster")

public:
    std::vector<UserModel*>& allList() { return _allList.Of(*this); }
    UserModel* Get(int itemId) { return FirstWithId(allList(), itemId); }
    // lang "": the record whose id is drawn from 1 to the record count - 1
    // (null, logged, with fewer than two records; null when no record has
    // the drawn id). Otherwise a record drawn from those whose country is
    // lang (null, logged, when there are none).
    UserModel* GetLot(const std::string& lang);

private:
    RecordList<UserModel> _allList;
};

}  // namespace Client::Game::Model::Master
