#pragma once
// The objects placed on the stages (trash boxes, trash papers, blocks).
//
// The vector fields are texts of decimal numbers joined by ",": three for
// position, scale and param (x, y, z), four for rotate (x, y, z, w). They are
// read without the locale; pieces past those are ignored. An empty field
// gives (0, 0, 0), scale (1, 1, 1), rotate the identity; a short field or a
// piece that is no number is logged, and its missing components take those
// same values. Writing joins each component in at most 7 significant digits
// with "," and no spaces.

#include <string>
#include <vector>

#include "Client/Framework/Dao/MasterBase.h"
#include "Client/Game/Model/Master/RecordLists.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Client::Game::Model::Master {

class TrashStageModel : public Client::Framework::Dao::Model::ModelBase {
public:
    // Ranges of kinds: trash from TrashStart to TrashEnd, blocks from BlockStart.
    enum ObjectType : int {
        TrashBox = 0,
        TrashStart = 1,
        TrashPaper = 1,
        TrashEnd = 99,
        BlockStart = 100,
        BlockNormal = 100,
        BlockMove = 101,
        BlockScale = 102,
        BlockRotate = 103,
    };

    int stageId = 0;
    int type = 0;            // an ObjectType value
    std::string position;
    std::string scale;
    std::string rotate;
    std::string param;
    KG_MODEL(TrashStageModel, stageId, type, position, scale, rotate, param)

    Engine::Vector3 GetPosition() const;
    Engine::Vector3 GetScale() const;
    Engine::Vector3 GetParam() const;
    Engine::Quaternion GetRotate() const;
    void SetPosition(Engine::Vector3 v);
    void SetScale(Engine::Vector3 v);
    void SetParam(Engine::Vector3 v);
    void SetRotate(Engine::Quaternion q);
};

class TrashStageMaster : public Client::Framework::Dao::Master::MasterBase<TrashStageModel> {
    KG_MASTER(TrashStageMaster, "Client.Game.Model.Master.TrashStageMaster")

public:
    std::vector<TrashStageModel*>& allList() { return _allList.Of(*this); }
    // A new list of the stage's records in table order.
    std::vector<TrashStageModel*> GetList(int stageId);

private:
    RecordList<TrashStageModel> _allList;
};

}  // namespace Client::Game::Model::Master
