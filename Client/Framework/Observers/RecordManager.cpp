/*
 * Keeps a recording state with a countdown, and passes clip, thumbnail and GIF requests to the
 * play-recording service. Record, Pause, Resume and Stop only change the state here; Update counts
 * the time down and ends the recording through Stop. Save stores its callback and sends the
 * service's reports back through OnFileSaveProgress and OnFileSaved.
 */
#include "Client/Framework/Observers/RecordManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/platform/play_recording.h"

namespace Client::Framework::Observerss {

std::string RecordManager::GifName(int index) { return GifFileName + std::to_string(index) + ".gif"; }

// Turning this off does not change the state: a running recording stays in Recording, but Update
// no longer counts it down. Stop still works.
void RecordManager::Initialize(bool recording) { recordable = recording; }

int RecordManager::Record(float time) {
    if (!recordable) return 0;
    // A paused recording is ended too, so its remaining time never carries into the new one.
    if (state != State::Idle) Stop();
    Engine::Log::Info("RecordManager.Record");
    state = State::Recording;
    recordRestTime = time;
    return 0;
}

void RecordManager::Stop() {
    if (state == State::Idle) return;
    Engine::Log::Info("RecordManager.Stop");
    state = State::Idle;
}

void RecordManager::Pause() {
    if (!recordable || state != State::Recording) return;
    Engine::Log::Info("RecordManager.Pause");
    state = State::Pause;
}

void RecordManager::Resume() {
    if (state != State::Pause) return;
    Engine::Log::Info("RecordManager.Resume");
    state = State::Recording;
}

void RecordManager::Update() {
    // Paused time does not count: recordRestTime stands still until Resume.
    if (!IsRecording()) return;
    recordRestTime -= Engine::Time::DeltaTime();
    if (recordRestTime <= 0) Stop();
}

int RecordManager::RecordCount() const {
    return std::clamp(Engine::PlayRecording::Get().ClipCount(), 0, RecordMaxCount);
}

float RecordManager::ClipStartSeconds(int index) const { return Engine::PlayRecording::Get().ClipStartSeconds(index); }

void RecordManager::GetThumbnailTexture(int index, std::function<void(std::shared_ptr<Engine::Texture>)> getted) {
    getThumbnailIndexList.push_back(index);
    onGetted = getted;
    // The service may answer after this object is destroyed, so the lambda tests the reference
    // first. It also holds its own copy of getted, so each request answers its own caller although
    // onGetted keeps only the latest.
    Engine::Ref<RecordManager> self(this);
    Engine::PlayRecording::Get().RequestThumbnail(index, [self, getted](int, std::shared_ptr<Engine::Texture> picture) {
        if (self && getted) getted(std::move(picture));
    });
}

void RecordManager::Save(int index, std::function<void(const std::string&)> onCompleted) {
    // The callback and the zeroed progress are set before the request, so even a report made
    // during SaveGif finds them ready.
    OnGifSaved = std::move(onCompleted);
    _progress = 0;
    Engine::Ref<RecordManager> self(this);
    Engine::GifSaveListener listener;
    listener.onProgress = [self](int id, float value) {
        if (self) self->OnFileSaveProgress(id, value);
    };
    listener.onSaved = [self](int id, const std::string& path) {
        if (self) self->OnFileSaved(id, path);
    };
    Engine::PlayRecording::Get().SaveGif(index, GifName(index), std::move(listener));
}

void RecordManager::OnFileSaveProgress(int, float value) { _progress = value; }

void RecordManager::OnFileSaved(int id, const std::string& path) {
    namespace fs = std::filesystem;
    // Through a child, so a folder given with a trailing "/" compares equal.
    const fs::path folder = (Engine::Application::PersistentDataPath() / "x").lexically_normal().parent_path();
    const fs::path file = fs::path(path).lexically_normal();
    // Only a direct child of the folder passes. With the folder /data, /data/a.gif is accepted,
    // while /data/sub/a.gif and /data/../a.gif are refused. The comparison works on the path text
    // alone, without reading the disk.
    const bool inFolder = !path.empty() && file.has_filename() && file.parent_path() == folder;
    if (!inFolder) {
        Engine::Log::Warning("RecordManager: the GIF of clip " + std::to_string(id) +
                             " was not saved in the data folder; refused");
        if (OnGifSaved) OnGifSaved("");
        return;
    }
    if (OnGifSaved) OnGifSaved(file.string());
}

}  // namespace Client::Framework::Observerss
