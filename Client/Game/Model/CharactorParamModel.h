#pragma once
// Two small saved records of the action games: a character's parameters and
// a growth timer, each saved under its key names followed by the record id.
//
//   CharactorParamModel  "ActorModelName" + id, "ActorModelStart" + id (texts),
//                        "ActorModelStress" + id, "ActorModelWeight" + id,
//                        "ActorModelTexture" + id (ints)
//   GrowthTimeModel      "LastUpdateTime" + id (int)
//
// Save writes only the values that changed since the last Save of the record,
// and every value at its first Save (whatever its starting copy held), so a
// saved record always loads. CharactorParamModel's writes go to the store in
// one commit; GrowthTimeModel flushes its one entry. Load answers nothing
// while the record's marker entry ("ActorModelStart" + id, "LastUpdateTime" +
// id) is absent, whatever else is stored.

#include <optional>
#include <string>
#include <string_view>

namespace Client::Game::Model {

class CharactorParamModel {
public:
    enum class SaveKey { ActorModelName, ActorModelStart, ActorModelStress, ActorModelWeight, ActorModelTexture };
    static std::string_view Key(SaveKey key);   // the member's name

    int id = 0;
    std::string name;
    std::string start;
    int stress = 0;
    int weight = 0;
    int texture = 0;

    // The values as last saved; their starting values never stop the first Save.
    std::string nameLog = "diarydiarydiary";
    std::string startLog;
    int stressLog = -1;
    int weightLog = -1;
    int textureLog = -1;

    CharactorParamModel(int id, std::string name, std::string start, int stress, int weight, int texture);

    void Save();
    static std::optional<CharactorParamModel> Load(int id);

private:
    bool saved = false;
};

class GrowthTimeModel {
public:
    enum class SaveKey { LastUpdateTime };
    static std::string_view Key(SaveKey key);

    int id = 0;
    int lastUpdateTime = 0;
    int dirtyLastUpdateTime = -1;   // the value last saved; -1 before the first Save

    GrowthTimeModel(int id, int lastUpdateTime) : id(id), lastUpdateTime(lastUpdateTime) {}

    void Save();
    static std::optional<GrowthTimeModel> Load(int id);

private:
    bool saved = false;
};

}  // namespace Client::Game::Model
