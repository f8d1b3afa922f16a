/*
 * Builds flip-book animations and files them in a keyed table. Both constructors take their lists
 * by value and move them in, so a model owns its data, while the table and its callers share
 * ownership of each model.
 */
#include "Client/Framework/Dao/SpriteAnimationModel.h"

#include "engine/core/log.h"

namespace Client::Framework::Dao::Model {

// The sprite names must be moved in before the flag lists are built, because both take their
// length from the member. Three names with flipX true give an flipXList of {true, true, true}.
// This relies on spriteNameList being declared ahead of the flag lists.
SpriteAnimationModel::SpriteAnimationModel(std::string key, float interval, PlayType playType, bool flipX, bool flipY,
                                           std::vector<std::string> spriteNames)
    : key(std::move(key)), interval(interval), playType(playType), spriteNameList(std::move(spriteNames)),
      flipXList(spriteNameList.size(), flipX), flipYList(spriteNameList.size(), flipY) {}

SpriteAnimationModel::SpriteAnimationModel(std::string key, float interval, PlayType playType, std::vector<bool> flipXList,
                                           std::vector<bool> flipYList, std::vector<std::string> spriteNameList)
    : key(std::move(key)), interval(interval), playType(playType), spriteNameList(std::move(spriteNameList)),
      flipXList(std::move(flipXList)), flipYList(std::move(flipYList)) {}

void SpriteAnimationMaster::AddModel(const std::string& key, std::shared_ptr<SpriteAnimationModel> model) {
    // Replacing an entry leaves the old model alive for whoever still holds its pointer.
    modelList[key] = std::move(model);
}

std::shared_ptr<SpriteAnimationModel> SpriteAnimationMaster::GetModel(const std::string& key) const {
    // A lookup with find keeps a missing key from adding an empty entry.
    const auto it = modelList.find(key);
    if (it != modelList.end()) return it->second;
    Engine::Log::Warning("SpriteAnimationMaster: no animation [" + key + "]");
    return nullptr;
}

}  // namespace Client::Framework::Dao::Model
