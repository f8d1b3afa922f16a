#pragma once
// Stage progress in the save store: the stage last chosen, the furthest
// opened stage (at most MaxStage), and per stage its best score and result.
//
//   "CurrentStage", "ForwordStage"         ints, 0 when missing
//   "StageScore" + n, "StageResult" + n    ints (n in decimal), 0 when missing
//
// Every write is flushed at once. The furthest stage never goes down and is
// never stored above MaxStage; the current stage is never stored beyond the
// furthest.

#include <string>
#include <string_view>
#include <vector>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Game::Model {

class StageInfo : public Framework::Core::Singleton<StageInfo> {
public:
    static constexpr int MaxStage = 26;

    struct StageModel {
        int id = 0;             // the stage number
        int clearPercent = 0;
        int time = 0;
        StageModel() = default;
        StageModel(int id_, int per, int time_) : id(id_), clearPercent(per), time(time_) {}
    };

    enum class SaveKey { CurrentStage = 0, ForwordStage = 1, StageScore = 2, StageResult = 3 };   // member name = key
    enum class Result { Close = 0, Open = 1, Clear = 2 };   // stored as its number

    // Read by the stage-select scene; nothing adds to it.
    static inline std::vector<int> UpdateStageList;

    StageModel currentStageModel;   // not saved
    bool initialized = false;

    // The member's name ("ForwordStage").
    static std::string_view Key(SaveKey key);

    void Initialize() { initialized = true; }
    void SetParam(int stageIndex, int time, int clear) { currentStageModel = StageModel(stageIndex, clear, time); }
    // currentStageModel, whatever the index.
    const StageModel& GetStageModel(int /*stageIndex*/) const { return currentStageModel; }

    int GetCurrentStage() const;
    // Written only when stage is not beyond the furthest stage.
    void SetCurrentStage(int stage);
    int GetForwordStage() const;
    // Below the stored furthest stage: nothing written, false. Otherwise
    // min(stage, MaxStage) is written, and the answer is whether stage was
    // beyond MaxStage.
    bool SetForwordStage(int stage);

    int GetScore(int stage) const;
    // Keeps the best: written only when value is at least the stored score.
    void SetScore(int stage, int value);
    // Stored 1 or 2: Open or Clear. Nothing (0): Open for the furthest stage,
    // else Close. Any other number: Close.
    Result GetResult(int stage) const;
    void SetResult(int stage, Result value);

    // The key's name followed by the stage number ("StageScore7").
    std::string GetKey(SaveKey key, int stage) const;
    // The furthest stage is at least MaxStage and has a score.
    bool IsAllClear() const;
    // 0 to the current and furthest stage, and to the score and result of
    // stages 0 to MaxStage - 1.
    void DebugClear();
};

}  // namespace Client::Game::Model
