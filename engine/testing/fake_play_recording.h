#pragma once
// A play-recording service for tests: scripted clips with solid-colour
// thumbnails, GIF conversions that report scripted progress one frame apart
// and then write a small GIF of the clip's colour.
//
//   auto* recording = Engine::Testing::FakePlayRecording::Install();
//   recording->clips = {{5, {255, 0, 0, 255}}, {20, {0, 0, 255, 255}}};
//   recording->progressSteps = {0.42f, 1.0f};
//
// A save posts onProgress for each step, a frame apart, then on the next
// frame writes the file into Application::PersistentDataPath() and posts
// onSaved with its path. Scripted failures: failSave (nothing written, "" is
// reported) and reportedPath (this text is reported instead of the real path;
// the file is still written).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/platform/play_recording.h"

namespace Engine::Testing {

class FakePlayRecording final : public PlayRecordingService {
public:
    // Installs a new fake as the service; it stays valid until another
    // service is installed (the harness puts the desktop form back).
    static FakePlayRecording* Install();

    struct Clip {
        float startSeconds = 0;
        Color32 colour;
    };

    int ClipCount() const override { return static_cast<int>(clips.size()); }
    float ClipStartSeconds(int clip) const override;
    void RequestThumbnail(int clip, std::function<void(int, std::shared_ptr<Texture>)> onThumbnail) override;
    void SaveGif(int clip, const std::string& fileName, GifSaveListener listener) override;

    // ---- Script -------------------------------------------------------------
    std::vector<Clip> clips;
    std::vector<float> progressSteps{0.5f, 1.0f};
    int thumbnailWidth = 64;
    int thumbnailHeight = 48;
    bool failSave = false;
    std::optional<std::string> reportedPath;

    // ---- Record -------------------------------------------------------------
    std::vector<std::string> calls;   // "Thumbnail 0", "SaveGif 1 RecordGif1.gif"

private:
    void PostStep(int clip, std::string fileName, GifSaveListener listener, std::size_t step);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A GIF89a image of width x height pixels in one colour (the encoder the fake
// writes with).
std::string SolidGif(int width, int height, Color32 colour);

}  // namespace Engine::Testing
