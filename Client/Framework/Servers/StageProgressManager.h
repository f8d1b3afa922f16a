#pragma once
// Counts of cleared and failed stages per stage index ("StageProgressSuccess"
// or "StageProgressFailed" followed by the index, saved at once), the
// tracker events that go with them, and the stage report to the game
// server.
//
// Debug builds count nothing (Engine::Application::IsDebugBuild). The first
// clear of a stage (its count was 0) also sends the "FirstSuccess" event.
// Tracker events are written to the log ("Tracker: " category / action /
// label / value); the category/action tracker itself sends nothing here.
// Counters stop at the int range. Nothing before Initialize.

#include <map>
#include <string>

#include "Client/Framework/Core/Singletons.h"

namespace Client::Framework::Servers {

class StageProgressManager : public Core::GameSingleton<StageProgressManager> {
    ENGINE_COMPONENT(StageProgressManager, "Client.Framework.Servers.StageProgressManager")

public:
    enum class SaveKey { StageProgressSuccess = 0, StageProgressFailed = 1 };

    using Core::GameSingleton<StageProgressManager>::Initialize;
    // Once: keeps the bundle id and loads the counters of the stages opened
    // so far ("ForwordStage", at most the first 1000).
    void Initialize(const std::string& bundleId);

    int GetSuccessCount(int stageIndex) const;
    int GetFailedCount(int stageIndex) const;
    void AddResult(int stageIndex, bool result, int time);
    // Reports one result to the server ("brackmere/stageprogress.php", or the
    // versioned form when "NewStageProgress" is 1 or more); the reply is not
    // read. Without a bundle id or a usable server address: nothing.
    void _Send(int stageIndex, bool success);

    const std::map<int, int>& successDict() const { return successDict_; }
    const std::map<int, int>& failedDict() const { return failedDict_; }

private:
    void _AddSuccess(int stageIndex, int time);
    void _AddFailed(int stageIndex);

    std::string bundleId;
    bool initialized = false;
    std::map<int, int> successDict_;
    std::map<int, int> failedDict_;
};

}  // namespace Client::Framework::Servers
