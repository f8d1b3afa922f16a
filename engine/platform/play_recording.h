#pragma once
// Recorded play: the phone keeps the last few clips of play; the game asks how
// many there are and where each starts, fetches a thumbnail of a clip, and has
// a clip converted into a GIF file in the player's data folder.
//
//   auto& recording = Engine::PlayRecording::Get();
//   for (int i = 0; i < recording.ClipCount(); ++i)
//       recording.RequestThumbnail(i, [](int clip, std::shared_ptr<Engine::Texture> picture) { ... });
//   recording.SaveGif(0, "RecordGif0.gif", {.onProgress = ..., .onSaved = ...});
//
// Clips are numbered from 0. Every answer comes on the main thread on a later
// frame, never inside the call that asked:
//   RequestThumbnail  once, with the clip's picture; null for a clip that
//                     does not exist (or has no picture)
//   SaveGif           onProgress(clip, 0..1) any number of times, one frame
//                     apart, then onSaved(clip, path) once: the full path of
//                     the written file, or "" when nothing was written
// The file name is one plain segment; the service writes it directly in
// Application::PersistentDataPath(). A name with a folder in it, "..", a
// backslash or NUL is refused (onSaved with "").
//
// Until a form is installed (and after Use(null)) the desktop form answers:
// this machine records no play, so it has no clips, a thumbnail request
// answers null and a save answers "". Tests install
// Engine::Testing::FakePlayRecording.

#include <functional>
#include <memory>
#include <string>

#include "engine/resources/sprite.h"

namespace Engine {

struct GifSaveListener {
    std::function<void(int clip, float progress)> onProgress;
    std::function<void(int clip, const std::string& path)> onSaved;
};

class PlayRecordingService {
public:
    virtual ~PlayRecordingService() = default;
    virtual int ClipCount() const = 0;
    // Seconds from the start of play at which the clip begins; 0 for a clip
    // that does not exist.
    virtual float ClipStartSeconds(int clip) const = 0;
    virtual void RequestThumbnail(int clip, std::function<void(int clip, std::shared_ptr<Texture>)> onThumbnail) = 0;
    virtual void SaveGif(int clip, const std::string& fileName, GifSaveListener listener) = 0;

    // Whether fileName is one plain segment the services may write.
    static bool IsPlainFileName(const std::string& fileName);
};

class PlayRecording {
public:
    static void Use(std::unique_ptr<PlayRecordingService> service);
    static PlayRecordingService& Get();
};

// No clips: what a desktop has.
std::unique_ptr<PlayRecordingService> MakeDesktopPlayRecording();

}  // namespace Engine
