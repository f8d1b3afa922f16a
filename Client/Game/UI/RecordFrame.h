#pragma once
// The picker of recorded play: up to four clips of the recording service
// (RecordManager) as thumbnails with their times; a tap converts a clip into
// a GIF, shows the conversion's progress and then a short preview.
//
//   Show(active, onClose)  keeps onClose, shows or hides rootObject; every
//                          showing runs the set-up below
//   set-up                 while "ReplayMode" is 0 the close button is
//                          disabled and a Yes/No question
//                          (RECORD_CATION_DIALOG) asks to record; Yes saves
//                          "ReplayMode" 1 and says so (RECORD_CATION_SWITCH_DIALOG);
//                          either answer enables the close button again.
//                          The first showing also deletes "RecordGif0.gif" ..
//                          "RecordGif3.gif" from the player's data folder (no
//                          other file), hides both frames and every clip, and
//                          starts loading the thumbnails
//   thumbnails             one clip at a time: its picture and "m:ss - m:ss"
//                          (the clip's start and 10 s later); with no clips
//                          the picker stays Idle, every clip hidden, and
//                          emptyText says there is nothing
//   OnClickThumbnail(i)    only while Idle and for a clip that exists (else
//                          logged): a clip not converted yet gets the
//                          conversion frame (RECORD_CONVERT, "0.0%", then the
//                          service's progress "42.0%"); once its GIF is saved
//                          the frame shows RECORD_FILE_SAVE until the file is
//                          there, then RECORD_PREVIEW with the preview's
//                          progress, close and share disabled meanwhile; the
//                          preview runs PreviewSeconds and ends with the clip
//                          selected and close enabled. A converted clip is
//                          selected at once. A conversion that saved nothing
//                          (or somewhere else, refused) is logged and dropped.
//   OnClickCancel()        onClosed when set, then hides; OnClickTweet()
//                          does nothing (sharing is not available here)

#include <functional>
#include <string>
#include <vector>

#include "Client/Framework/Observers/UI/ButtonInteractObserver.h"
#include "engine/core/engine.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Game::UI {

class RecordFrame : public Engine::Component {
    ENGINE_COMPONENT(RecordFrame, "Client.Game.UI.RecordFrame")

public:
    enum class Step { Idle = 0, LoadInitThumbnail = 1, CreatingGif = 2, CreatingPreview = 3, CreatingPreviewProgress = 4 };

    static constexpr int GifMaxCount = 4;
    static constexpr float PreviewSeconds = 1.0f;

    Engine::Ref<Engine::GameObject> rootObject;
    Engine::Ref<Engine::RectTransform> selectFrame;
    Engine::Ref<Engine::RectTransform> convertFrame;
    Engine::Ref<Engine::Text> convertTitleText;
    Engine::Ref<Engine::Text> convertProgressText;
    std::vector<Engine::Ref<Engine::RawImage>> thumbnailList;
    std::vector<Engine::Ref<Engine::Text>> timeTextList;
    Engine::Ref<Framework::Observerss::UI::ButtonInteractObserver> tweetButton;
    Engine::Ref<Framework::Observerss::UI::ButtonInteractObserver> closeButton;
    Engine::Ref<Engine::Text> shareText;
    Engine::Ref<Engine::GameObject> emptyText;   // shown when there are no clips

    std::vector<float> recordTimeList;
    bool initialize = false;
    int selectIndex = -1;
    int loadThumbnailIndex = 0;
    int replaceGifIndex = -1;
    std::string replacedGifPath;
    float createGifProgress = 0;
    std::vector<int> convertedList;
    Step step = Step::Idle;
    std::function<void()> onClosed;

    void Show(bool active, std::function<void()> onClose);
    void OnClickThumbnail(int index);
    void OnClickCancel();
    void OnClickTweet() {}
    void _SelectFrame(int index);

protected:
    void Update() override;

private:
    void _Initialize();
    void FirstShowing();
    void LoadNextThumbnail();
    void OnGifSaved(int index, const std::string& path);
    void FinishPreview();
    void ShowProgress(float part);
    void SetTitle(const char* key);

    bool waitingThumbnail = false;
};

}  // namespace Client::Game::UI
