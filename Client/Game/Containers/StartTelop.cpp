/*
 * Writes both captions before starting either, and lets the title alone decide when onCompleted
 * runs.
 */
#include "Client/Game/Containers/StartTelop.h"

#include <utility>

namespace Client {

void StartTelop::Play(const std::string& title, const std::string& missionText, std::function<void()> onCompleted) {
    auto* titleCaption = telop.Get();
    auto* missionCaption = mission.Get();
    if (titleCaption) titleCaption->SetText(title);
    if (missionCaption) missionCaption->SetText(missionText);
    if (titleCaption) {
        titleCaption->Play(std::move(onCompleted), 0);
    } else {
        Engine::Log::Warning("StartTelop: no title caption");
        // Without a title nothing would report the end, so the callback runs here.
        if (onCompleted) onCompleted();
    }
    // Independent of the title: the mission line plays even when that is missing.
    if (missionCaption && !missionText.empty()) missionCaption->Play(nullptr, 0);
}

}  // namespace Client
