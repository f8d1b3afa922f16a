/*
 * Defines two small record classes and a table for each. Both tables fetch their records on the
 * first allList call and keep the list for later calls.
 */
#pragma once
// Two test tables of the master set: HogeMaster and TestMaster.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"

namespace Client::Game::Model::Master {

class HogeModel : public Client::Framework::Dao::Model::ModelBase {
public:
    float Param = 0;
    bool Value = false;
    KG_MODEL(HogeModel, Param, Value)
};

class HogeMaster : public Client::Framework::Dao::Master::MasterBase<HogeModel> {
    KG_MASTER(HogeMaster, "Client.Game.Model.Master.HogeMaster")

public:
    // The list holds pointers, so erasing an entry drops it for later callers without destroying
    // the record.
    std::vector<HogeModel*>& allList() { return list_.Of(*this); }

private:
    RecordList<HogeModel> list_;
};

class TestModel : public Client::Framework::Dao::Model::ModelBase {
public:
    int Data1 = 0;
    std::string Data2;
    KG_MODEL(TestModel, Data1, Data2)
};

class TestMaster : public Client::Framework::Dao::Master::MasterBase<TestModel> {
    KG_MASTER(TestMaster, "Client.Game.Model.Master.TestMaster")

public:
    // The first call fixes the contents, even if the table holds no records at that moment.
    std::vector<TestModel*>& allList() { return list_.Of(*this); }

private:
    RecordList<TestModel> list_;
};

}  // namespace Client::Game::Model::Master
