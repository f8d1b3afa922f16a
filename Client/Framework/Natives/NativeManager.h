#pragma once
// The phone's own services as the game asks for them: vibration, the
// application's version, sharing, local notifications and saving to the
// photo roll, through the platform helper (a NativeHelperAndroid added to
// this object, "NativeManager", on first use).
//
// Vibration is allowed while the saved int "Vibration" reads 1; it is read
// at every call, so the settings' toggle, which only saves it, takes effect
// at once. The helper answers a share with the message "TweetCallback" and
// a photo-roll save with "SaveCameraRollFinished" to this object.

#include <cstdint>
#include <functional>
#include <string>

#include "Client/Framework/Core/Singletons.h"
#include "Client/Framework/Natives/Platform/NativeHelperAndroid.h"

namespace Client::Framework::Natives {

class NativeManager : public Core::GameSingleton<NativeManager> {
    ENGINE_COMPONENT(NativeManager, "Client.Framework.Natives.NativeManager")

public:
    enum class VibrationType { Short = 0, Middle = 1, Long = 2 };
    using ResultDelegate = std::function<void(const std::string&)>;

    NativeManager();

    Platform::INativeHelper* helper();
    bool isVibration() const;   // the saved "Vibration" is 1

    // 100 ms for Short (and any value that names no type), 300 for Middle,
    // 600 for Long; nothing while vibration is not allowed.
    void Vibration(VibrationType type);
    std::string GetVersion();

    void Tweet(const std::string& text, const std::string& url, const std::string& imgFile, ResultDelegate callback);
    void TweetCallback(const std::string& result);
    void SaveCameraRoll(const std::string& path, std::function<void(const std::string&)> finished);
    void SaveCameraRollFinished(const std::string& result);

    // The notification at now + addTime seconds (the local clock).
    void SetLocalNitificationAddTime(const std::string& comment, std::int64_t addTime);
    void SetLocalNotification(const std::string& comment, const Engine::DateTime& dateTime);
    void ClearLocalNitification();

    static constexpr const char* kTweetCallback = "TweetCallback";
    static constexpr const char* kSaveCameraRollFinished = "SaveCameraRollFinished";

private:
    ResultDelegate resultCallback;
    std::function<void(const std::string&)> finished = [](const std::string&) {};
    Engine::Ref<Platform::NativeHelperAndroid> _helper;
};

}  // namespace Client::Framework::Natives
