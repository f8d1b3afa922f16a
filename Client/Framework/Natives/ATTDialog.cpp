/*
 * Puts one availability and version check in front of the tracking prompt, so its status is read
 * and a request is passed on only where the prompt exists.
 */
#include "Client/Framework/Natives/ATTDialog.h"

#include "engine/platform/tracking_prompt.h"

bool ATTDialog::IsATTOSVersion() {
    const auto& prompt = Engine::TrackingPrompt::Get();
    return prompt.IsAvailable() && prompt.OsVersion() >= ATTVirsion;
}

int ATTDialog::GetTrackingStatus() { return IsATTOSVersion() ? Engine::TrackingPrompt::Get().Status() : -1; }

void ATTDialog::RequestTrackingDialog(std::function<void(int)> onComplete) {
    if (!IsATTOSVersion()) {
        if (onComplete) onComplete(-1);
        return;
    }
    Engine::TrackingPrompt::Get().Request(std::move(onComplete));
}
