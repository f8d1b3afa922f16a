/*
 * Fills a stage band from one JSON object, copying each known member into the field of the same
 * name. The members are independent of each other, so their order in the JSON does not matter.
 */
#include "Client/Game/Model/Master/StageModel.h"

#include <nlohmann/json.hpp>

#include "Client/Game/Model/Master/RecordTable.h"

namespace Client::Game::Model::Master {

void StageModel::Read(StageModel& record, const nlohmann::json& object) {
    ReadMember(object, "id", record.id);
    ReadMember(object, "min_stage", record.min_stage);
    ReadMember(object, "max_stage", record.max_stage);
    // On a fresh record an absent lot stays 0.
    ReadMember(object, "lot3", record.lot3);
    ReadMember(object, "lot4", record.lot4);
    ReadMember(object, "lot5", record.lot5);
    ReadMember(object, "lot6", record.lot6);
    ReadMember(object, "lot7", record.lot7);
    ReadMember(object, "lot8", record.lot8);
    ReadMember(object, "lot9", record.lot9);
    ReadMember(object, "lot10", record.lot10);
    ReadMember(object, "lot11", record.lot11);
    ReadMember(object, "lot12", record.lot12);
    ReadMember(object, "lot13", record.lot13);
    ReadMember(object, "lot14", record.lot14);
    // ReadMember also converts: the text "20" and the real 19.6 both give 20.
    ReadMember(object, "min_blank", record.min_blank);
    ReadMember(object, "max_blank", record.max_blank);
}

}  // namespace Client::Game::Model::Master
