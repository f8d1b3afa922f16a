/*
 * Keeps the recommended-app rows in a table whose record list is fetched on the first allList call
 * and reused afterwards.
 */
#pragma once
// Recommended apps; the store addresses are data of the table.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class RecommendModel : public Client::Framework::Dao::Model::ModelBase {
public:
    std::string bundle_id;
    std::string ios_url;
    std::string android_url;
    std::string text;
    std::string image_url;
    int lot = 0;
    KG_MODEL(RecommendModel, bundle_id, ios_url, android_url, text, image_url, lot)
};

class RecommendMaster : public Client::Framework::Dao::Master::MasterBase<RecommendModel> {
    KG_MASTER(RecommendMaster, "Client.Game.Model.Master.RecommendMaster")

public:
    // Returns the kept list itself, so one caller's reordering or removal is what the next caller
    // sees.
    std::vector<RecommendModel*>& allList() { return list_.Of(*this); }

private:
    RecordList<RecommendModel> list_;
};

}  // namespace Client::Game::Model::Master
