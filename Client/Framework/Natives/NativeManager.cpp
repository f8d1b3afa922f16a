/*
 * Hands requests for phone services to a platform helper and brings its answers back to the
 * callers. Tweet and SaveCameraRoll store their callback before calling the helper, and the
 * message handlers registered in the constructor run it when an answer arrives. Each kind has a
 * single slot, so a new request replaces the callback of an earlier one that is still unanswered.
 */
#include "Client/Framework/Natives/NativeManager.h"

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/SharedSaveKeys.h"
#include "Client/Framework/Natives/Platform/NativeHelperAndroid.h"

namespace Client::Framework::Natives {

NativeManager::NativeManager() {
    RegisterMessage(kTweetCallback, [this](const std::string& result) { TweetCallback(result); });
    RegisterMessage(kSaveCameraRollFinished, [this](const std::string& result) { SaveCameraRollFinished(result); });
}

Platform::INativeHelper* NativeManager::helper() {
    // Held through a handle: a helper destroyed meanwhile is made again.
    if (!_helper) _helper = GetGameObject()->AddComponent<Platform::NativeHelperAndroid>();
    return _helper.Get();
}

bool NativeManager::isVibration() const {
    // A value never saved reads as 0, so vibration stays off until 1 is saved.
    return Core::PlayerPrefsEx::GetInt(std::string(Core::SharedSaveKey::Vibration), 0) == 1;
}

void NativeManager::Vibration(VibrationType type) {
    if (!isVibration()) return;
    int ms = 100;
    switch (type) {
        case VibrationType::Short: ms = 100; break;
        case VibrationType::Middle: ms = 300; break;
        case VibrationType::Long: ms = 600; break;
    }
    helper()->Vibration(ms);
}

std::string NativeManager::GetVersion() { return helper()->GetVersion(); }

void NativeManager::Tweet(const std::string& text, const std::string& url, const std::string& imgFile, ResultDelegate callback) {
    resultCallback = std::move(callback);
    // The helper finds its way back by object name and message name, so the name passed here must
    // be one the constructor registered.
    helper()->Tweet(text, url, imgFile, GetGameObject()->Name(), kTweetCallback);
}

void NativeManager::TweetCallback(const std::string& result) {
    // Runs a copy, because the callback may call Tweet again and replace resultCallback while it
    // is running. The slot is not cleared afterwards, so a second message would run the same
    // callback again.
    if (auto callback = resultCallback) callback(result);
}

void NativeManager::SaveCameraRoll(const std::string& path, std::function<void(const std::string&)> finished_) {
    finished = std::move(finished_);
    helper()->SaveCameraRoll(path);
}

void NativeManager::SaveCameraRollFinished(const std::string& result) {
    if (auto callback = finished) callback(result);
}

void NativeManager::SetLocalNitificationAddTime(const std::string& comment, std::int64_t addTime) {
    // An addTime of 90 gives a moment one and a half minutes from now.
    SetLocalNotification(comment, Core::DateTimeEx::Now().AddSeconds(static_cast<double>(addTime)));
}

void NativeManager::SetLocalNotification(const std::string& comment, const Engine::DateTime& dateTime) {
    helper()->SetLocalNotification(comment, dateTime);
}

void NativeManager::ClearLocalNitification() { helper()->ClearLocalNitification(); }

}  // namespace Client::Framework::Natives
