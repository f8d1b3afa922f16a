/*
 * Supplies the recording service used on a machine that keeps no clips, and holds the one
 * installed service of the process. Requests are answered through the main-thread queue, so a
 * caller's callback does not run inside its own call.
 */
#include "engine/platform/play_recording.h"

#include "engine/core/main_thread.h"
#include "engine/resources/resources.h"

namespace Engine {

namespace {

// The desktop records no play.
class NoClipsRecording final : public PlayRecordingService {
public:
    int ClipCount() const override { return 0; }
    float ClipStartSeconds(int) const override { return 0; }
    void RequestThumbnail(int clip, std::function<void(int, std::shared_ptr<Texture>)> onThumbnail) override {
        if (onThumbnail) MainThread::Post([clip, onThumbnail = std::move(onThumbnail)] { onThumbnail(clip, nullptr); });
    }
    void SaveGif(int clip, const std::string&, GifSaveListener listener) override {
        // Nothing is converted, so onProgress is dropped and the empty path reports that no file
        // was written.
        if (listener.onSaved) MainThread::Post([clip, onSaved = std::move(listener.onSaved)] { onSaved(clip, ""); });
    }
};

std::unique_ptr<PlayRecordingService>& Current() {
    static std::unique_ptr<PlayRecordingService> service = MakeDesktopPlayRecording();
    return service;
}

}  // namespace

bool PlayRecordingService::IsPlainFileName(const std::string& fileName) { return Resources::IsSafeSegment(fileName); }

void PlayRecording::Use(std::unique_ptr<PlayRecordingService> service) {
    // Null brings back the desktop form, so the pointer Get dereferences is not left empty.
    Current() = service ? std::move(service) : MakeDesktopPlayRecording();
}

PlayRecordingService& PlayRecording::Get() { return *Current(); }

std::unique_ptr<PlayRecordingService> MakeDesktopPlayRecording() { return std::make_unique<NoClipsRecording>(); }

}  // namespace Engine
