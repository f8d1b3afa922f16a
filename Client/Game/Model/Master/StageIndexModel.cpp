/*
 * Fills one stage record from a JSON object; an absent or unreadable member leaves its field as it
 * was.
 */
#include "Client/Game/Model/Master/StageIndexModel.h"

#include <nlohmann/json.hpp>

#include "Client/Game/Model/Master/RecordTable.h"

namespace Client::Game::Model::Master {

void StageIndexModel::Read(StageIndexModel& record, const nlohmann::json& object) {
    ReadMember(object, "id", record.id);
    ReadMember(object, "word_count", record.word_count);
    ReadMember(object, "blank_per", record.blank_per);
}

}  // namespace Client::Game::Model::Master
