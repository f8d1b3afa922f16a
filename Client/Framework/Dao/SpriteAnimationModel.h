#pragma once
// Flip-book animations as data: a named list of sprite names shown one after
// another, `interval` seconds each at speed 1, once, looping or back and
// forth, with a horizontal and a vertical mirror flag per frame; and a table
// of them by key.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Client::Framework::Dao::Model {

class SpriteAnimationModel {
public:
    enum class PlayType { Once = 0, Loop = 1, Return = 2 };

    std::string key;
    float interval = 0;
    PlayType playType = PlayType::Once;
    std::vector<std::string> spriteNameList;
    std::vector<bool> flipXList;
    std::vector<bool> flipYList;

    // Every frame with the same two flags.
    SpriteAnimationModel(std::string key, float interval, PlayType playType, bool flipX, bool flipY,
                         std::vector<std::string> spriteNames);
    // The three lists as given (a shorter flag list leaves the last frames unmirrored).
    SpriteAnimationModel(std::string key, float interval, PlayType playType, std::vector<bool> flipXList,
                         std::vector<bool> flipYList, std::vector<std::string> spriteNameList);

    std::size_t FrameCount() const { return spriteNameList.size(); }
    // A frame's flags; false past the end of their list.
    bool FlipX(std::size_t frame) const { return frame < flipXList.size() && flipXList[frame]; }
    bool FlipY(std::size_t frame) const { return frame < flipYList.size() && flipYList[frame]; }
};

class SpriteAnimationMaster {
public:
    std::unordered_map<std::string, std::shared_ptr<SpriteAnimationModel>> modelList;

    // Stores or replaces the entry.
    void AddModel(const std::string& key, std::shared_ptr<SpriteAnimationModel> model);
    // Null, logged, for a key that is not there.
    std::shared_ptr<SpriteAnimationModel> GetModel(const std::string& key) const;
};

}  // namespace Client::Framework::Dao::Model
