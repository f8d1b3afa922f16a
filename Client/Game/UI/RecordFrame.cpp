/*
 * Runs the clip picker as a small state machine: Update acts on step each frame, while taps and
 * the recorder's answers move it on. The first showing resets the view and enters
 * LoadInitThumbnail, which ends in Idle. A tap then leads through CreatingGif, CreatingPreview and
 * CreatingPreviewProgress back to Idle, with replaceGifIndex and replacedGifPath carrying the clip
 * between the steps. Answers from dialogs and the recorder can arrive after the component is gone,
 * so their callbacks hold an Engine::Ref and test it before use.
 */
#include "Client/Game/UI/RecordFrame.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Observers/RecordManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/GameConfig.h"
#include "engine/core/application.h"
#include "engine/core/time.h"

namespace Client::Game::UI {

using Framework::Core::CompositeFormat;
using Framework::Core::PlayerPrefsEx;
using Framework::Localizations::LocalizeManager;
using Framework::Observerss::RecordManager;

namespace {

std::string Text(const char* key) { return LocalizeManager::Instance()->GetText(key); }
std::string ReplayModeKey() { return std::string(GameConfig::Key(GameConfig::SaveKey::ReplayMode)); }
std::filesystem::path GifPath(int index) { return Engine::Application::PersistentDataPath() / RecordManager::GifName(index); }

void Enable(const Engine::Ref<Framework::Observerss::UI::ButtonInteractObserver>& button, bool on) {
    if (button) button->SetActive(on);
}

}  // namespace

void RecordFrame::Show(bool active, std::function<void()> onClose) {
    onClosed = std::move(onClose);
    if (rootObject) rootObject->SetActive(active);
    // Hiding leaves step alone, so a conversion under way keeps its place and goes on from there.
    if (active) _Initialize();
}

void RecordFrame::_Initialize() {
    // The default of 0 means a player with no saved value is asked as well.
    if (PlayerPrefsEx::GetInt(ReplayModeKey(), 0) == 0) {
        Enable(closeButton, false);
        Engine::Ref<RecordFrame> self(this);
        Framework::UI::Dialog::DialogManager::Instance()->ShowYesNoDialog("", Text("RECORD_CATION_DIALOG"), [self](int result) {
            RecordFrame* frame = self.Get();
            if (!frame) return;
            if (result == 1) {
                PlayerPrefsEx::SetInt(ReplayModeKey(), 1, true);
                Framework::UI::Dialog::DialogManager::Instance()->ShowOkDialog("", Text("RECORD_CATION_SWITCH_DIALOG"), nullptr);
            }
            Enable(frame->closeButton, true);
        });
    }
    // Runs once per component; later showings keep the loaded thumbnails, the selection and
    // convertedList.
    if (!initialize) FirstShowing();
}

void RecordFrame::FirstShowing() {
    initialize = true;
    if (shareText) shareText->SetText(Text("RECORD_BUTTON2"));
    selectIndex = -1;
    replaceGifIndex = -1;
    Enable(closeButton, true);
    Enable(tweetButton, false);
    if (selectFrame) selectFrame->GetGameObject()->SetActive(false);
    if (convertFrame) convertFrame->GetGameObject()->SetActive(false);
    if (emptyText) emptyText->SetActive(false);
    // Only the picker's own files, and only plain files or links.
    for (int i = 0; i < GifMaxCount; ++i) {
        std::error_code error;
        const auto path = GifPath(i);
        // symlink_status looks at the link itself, and remove deletes the link, not what it points
        // to. A missing file has another type and is skipped without a warning.
        const auto kind = std::filesystem::symlink_status(path, error).type();
        if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::symlink) continue;
        // remove also returns false when the file is already gone; only a set error is a real
        // failure.
        if (!std::filesystem::remove(path, error) && error)
            Engine::Log::Warning("RecordFrame: " + RecordManager::GifName(i) + " could not be deleted");
    }
    for (const auto& image : thumbnailList)
        if (image) image->GetGameObject()->SetActive(false);
    recordTimeList.clear();
    loadThumbnailIndex = 0;
    waitingThumbnail = false;
    step = Step::LoadInitThumbnail;
}

void RecordFrame::LoadNextThumbnail() {
    auto* recorder = RecordManager::Instance();
    // The smallest of the three limits counts: 6 clips with 3 thumbnail slots give 3. The index
    // must stay below the slot count, as the callback uses it on thumbnailList unchecked.
    const int count = std::min({recorder->RecordCount(), GifMaxCount, static_cast<int>(thumbnailList.size())});
    if (loadThumbnailIndex >= count) {
        step = Step::Idle;
        if (emptyText) emptyText->SetActive(count == 0);
        return;
    }
    // Update comes here every frame, so without this flag the same picture would be requested
    // again until the answer came.
    if (waitingThumbnail) return;
    waitingThumbnail = true;
    const int index = loadThumbnailIndex;
    Engine::Ref<RecordFrame> self(this);
    recorder->GetThumbnailTexture(index, [self, index](std::shared_ptr<Engine::Texture> picture) {
        RecordFrame* frame = self.Get();
        // An answer for an index already passed is dropped; otherwise a repeated one would advance
        // the counter twice and skip a clip.
        if (!frame || frame->loadThumbnailIndex != index) return;
        const float start = RecordManager::Instance()->ClipStartSeconds(index);
        if (static_cast<int>(frame->recordTimeList.size()) <= index) frame->recordTimeList.resize(index + 1);
        frame->recordTimeList[index] = start;
        if (auto* image = frame->thumbnailList[index].Get()) {
            image->SetTexture(std::move(picture));
            image->GetGameObject()->SetActive(true);
        }
        // Fractions of a second are cut off: a start of 115.8 gives s = 115 and the text "1:55 -
        // 2:05".
        const int s = static_cast<int>(start);
        if (index < static_cast<int>(frame->timeTextList.size()) && frame->timeTextList[index])
            frame->timeTextList[index]->SetText(
                CompositeFormat::Format("{0:D1}:{1:D2} - {2:D1}:{3:D2}", {s / 60, s % 60, (s + 10) / 60, (s + 10) % 60}));
        // Advancing the index and clearing the flag together lets the next Update request the
        // following clip, or finish when none is left.
        ++frame->loadThumbnailIndex;
        frame->waitingThumbnail = false;
    });
}

void RecordFrame::OnClickThumbnail(int index) {
    // Refusing taps outside Idle keeps it to one conversion at a time, which the single
    // replaceGifIndex and replacedGifPath rely on.
    if (step != Step::Idle) return;
    const int count = std::min({RecordManager::Instance()->RecordCount(), GifMaxCount, static_cast<int>(thumbnailList.size())});
    if (index < 0 || index >= count) {
        Engine::Log::Warning("RecordFrame: there is no clip " + std::to_string(index) + "; the tap is ignored");
        return;
    }
    // A clip converted earlier needs no second Save; its path is rebuilt from its index and its
    // progress counts as complete.
    if (std::find(convertedList.begin(), convertedList.end(), index) != convertedList.end()) {
        _SelectFrame(index);
        replaceGifIndex = index;
        replacedGifPath = GifPath(index).string();
        createGifProgress = 1;
        step = Step::Idle;
        return;
    }
    if (convertFrame) {
        if (auto* image = thumbnailList[index].Get()) convertFrame->SetPosition(image->GetTransform()->Position());
        convertFrame->GetGameObject()->SetActive(true);
    }
    SetTitle("RECORD_CONVERT");
    ShowProgress(0);
    // Set before Save, so that an answer given during that call isn't overwritten: OnGifSaved sets
    // the step itself.
    step = Step::CreatingGif;
    Engine::Ref<RecordFrame> self(this);
    RecordManager::Instance()->Save(index, [self, index](const std::string& path) {
        if (RecordFrame* frame = self.Get()) frame->OnGifSaved(index, path);
    });
}

void RecordFrame::OnGifSaved(int index, const std::string& path) {
    // An empty path means failure. The clip stays out of convertedList, so another tap on it
    // starts a new conversion.
    if (path.empty()) {
        Engine::Log::Warning("RecordFrame: clip " + std::to_string(index) + " was not converted");
        if (convertFrame) convertFrame->GetGameObject()->SetActive(false);
        step = Step::Idle;
        return;
    }
    convertedList.push_back(index);
    replaceGifIndex = index;
    replacedGifPath = path;
    createGifProgress = 0;
    step = Step::CreatingPreview;
}

void RecordFrame::Update() {
    switch (step) {
        case Step::Idle: break;
        case Step::LoadInitThumbnail: LoadNextThumbnail(); break;
        case Step::CreatingGif:
            if (convertFrame && convertFrame->GetGameObject()->ActiveSelf()) ShowProgress(RecordManager::Instance()->progress());
            break;
        case Step::CreatingPreview: {
            if (replaceGifIndex < 0) break;
            std::error_code error;
            // The path can be known before the file exists, so the check is repeated each frame
            // and the step stays as it is until then.
            if (!std::filesystem::exists(replacedGifPath, error)) {
                SetTitle("RECORD_FILE_SAVE");
                if (convertProgressText) convertProgressText->SetText("");
                break;
            }
            SetTitle("RECORD_PREVIEW");
            ShowProgress(createGifProgress);
            // While the picker is hidden the preview waits here at 0%, and it starts once
            // rootObject is active again.
            if (rootObject && rootObject->ActiveSelf()) {
                Engine::Log::Info("replaceIndex:" + std::to_string(replaceGifIndex));
                Enable(closeButton, false);
                Enable(tweetButton, false);
                step = Step::CreatingPreviewProgress;
            }
            break;
        }
        case Step::CreatingPreviewProgress:
            // No player here: the preview is a progress over PreviewSeconds.
            createGifProgress = std::min(1.0f, createGifProgress + Engine::Time::DeltaTime() / PreviewSeconds);
            ShowProgress(createGifProgress);
            // The clamp above makes the last value exactly 1, shown as "100.0%". With frames of
            // 0.25 s the preview takes four of them.
            if (createGifProgress >= 1) FinishPreview();
            break;
    }
}

void RecordFrame::FinishPreview() {
    if (convertFrame) convertFrame->GetGameObject()->SetActive(false);
    _SelectFrame(replaceGifIndex);
    Enable(closeButton, true);
    step = Step::Idle;
}

void RecordFrame::_SelectFrame(int index) {
    // An index out of range or an empty slot leaves the earlier selection and its frame as they
    // were.
    if (index < 0 || index >= static_cast<int>(thumbnailList.size()) || !thumbnailList[index]) return;
    Engine::RawImage* clip = thumbnailList[index].Get();
    if (selectFrame) {
        selectFrame->SetPosition(clip->GetTransform()->Position());
        selectFrame->GetGameObject()->SetActive(true);
    }
    selectIndex = index;
    // Hides the first Image found on the clip or below it; once that is hidden, nothing in this
    // class shows it again.
    if (auto* cover = clip->GetGameObject()->GetComponentInChildren<Engine::Image>()) cover->GetGameObject()->SetActive(false);
}

void RecordFrame::OnClickCancel() {
    if (onClosed) onClosed();
    // Passes a copy of onClosed back in, because Show overwrites the member; the callback thus
    // survives the hiding.
    Show(false, onClosed);
}

void RecordFrame::ShowProgress(float part) {
    if (convertProgressText) convertProgressText->SetText(CompositeFormat::Format("{0:F1}%", part * 100.0f));
}

void RecordFrame::SetTitle(const char* key) {
    if (convertTitleText) convertTitleText->SetText(Text(key));
}

}  // namespace Client::Game::UI
