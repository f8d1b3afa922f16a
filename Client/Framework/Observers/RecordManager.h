#pragma once
// The scene's road to the play-recording service (Engine::PlayRecording):
// a recording state kept for the game, the clips the service holds, their
// thumbnails and their GIF conversion.
//
//   Initialize(recording)  recordable = recording
//   Record(time)           only when recordable: stops a running recording,
//                          logs "RecordManager.Record", Recording for `time`
//                          seconds (counted down each frame, then Stop);
//                          answers 0
//   Stop / Pause / Resume  Stop from any state but Idle, Pause from Recording
//                          (when recordable), Resume from Pause; each logs
//                          "RecordManager.<name>"
//   RecordCount()          the service's clips, at most RecordMaxCount
//   ClipStartSeconds(i)    where clip i begins (0 outside the clips)
//   GetThumbnailTexture(i, getted)
//                          notes i in getThumbnailIndexList, keeps getted as
//                          onGetted and asks the service; getted receives the
//                          picture (null when there is none) on a later frame
//   Save(i, onCompleted)   keeps onCompleted as OnGifSaved and has clip i
//                          converted into "RecordGif" + i + ".gif" in the
//                          player's data folder; progress and the saved path
//                          arrive through OnFileSaveProgress and OnFileSaved
//
// OnFileSaved hands OnGifSaved the path the service reported only when that
// file is directly in the player's data folder; any other path (and "") is
// refused with a log line and OnGifSaved gets "". Answers that arrive after
// the manager is gone are dropped.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Core/Singletons.h"
#include "engine/resources/sprite.h"

namespace Client::Framework::Observerss {

class RecordManager : public Core::SceneSingleton<RecordManager> {
    ENGINE_COMPONENT(RecordManager, "Client.Framework.Observerss.RecordManager")

public:
    enum class State { Idle = 0, Recording = 1, Pause = 2 };

    static constexpr const char* GifFileName = "RecordGif";
    static constexpr int RecordMaxCount = 4;

    State state = State::Idle;
    bool initialize = false;
    bool recordable = false;
    float recordRestTime = 0;
    std::vector<int> getThumbnailIndexList;
    std::function<void(std::shared_ptr<Engine::Texture>)> onGetted = [](std::shared_ptr<Engine::Texture>) {};
    std::function<void(const std::string&)> OnGifSaved = [](const std::string&) {};

    float progress() const { return _progress; }

    using Core::SceneSingleton<RecordManager>::Initialize;
    void Initialize(bool recording);
    int Record(float time);
    bool IsRecording() const { return recordable && state == State::Recording; }
    void Stop();
    void Pause();
    void Resume();

    int RecordCount() const;
    float ClipStartSeconds(int index) const;
    void Save(int index, std::function<void(const std::string&)> onCompleted);
    void GetThumbnailTexture(int index, std::function<void(std::shared_ptr<Engine::Texture>)> getted);

    // The service's reports.
    void OnFileSaveProgress(int id, float progress);
    void OnFileSaved(int id, const std::string& path);

    // "RecordGif" + index + ".gif".
    static std::string GifName(int index);

protected:
    void Update() override;

private:
    float _progress = 0;
};

}  // namespace Client::Framework::Observerss
