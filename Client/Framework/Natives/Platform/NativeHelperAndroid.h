#pragma once
// This platform's helper: vibration through VibrationAndroid, the version,
// and sharing through the web share page; notifications and the camera roll
// do nothing here (a camera-roll save never answers).
//
// Tweet opens the setting "ShareURL" followed by "intent/tweet?text=" and
// text + " " + url percent-encoded as one value, and 1 second later sends
// the message callback_method with "success" to the object named
// callback_obj, whatever the player did on the page. With "ShareURL" empty,
// or an address the opener refuses, nothing is opened and no answer comes
// (logged).

#include <string>

#include "Client/Framework/Natives/Platform/INativeHelper.h"
#include "engine/core/engine.h"

namespace Client::Framework::Natives::Platform {

class NativeHelperAndroid : public Engine::Component, public INativeHelper {
    ENGINE_COMPONENT(NativeHelperAndroid, "Client.Framework.Natives.Platform.NativeHelperAndroid")

public:
    static constexpr const char* targetName = "Android";
    static constexpr const char* kShareUrlSetting = "ShareURL";

    void ShortVibration() override {}
    void Vibration(int millisec) override;
    void VibrationCount(int) override {}
    void SetLocalNotification(const std::string&, const Engine::DateTime&) override {}
    void ClearLocalNitification() override {}
    void Tweet(const std::string& text, const std::string& url, const std::string& img_file, const std::string& callback_obj,
               const std::string& callback_method) override;
    std::string GetVersion() override;
    void SaveCameraRoll(const std::string&) override {}

    // The share page for text + " " + url; "" when "ShareURL" is empty.
    static std::string ShareAddress(const std::string& text, const std::string& url);

private:
    // Waits `interval` seconds, then sends the object named callback_obj the
    // message callback_method with result.
    static Engine::Task waitSendMessage(float interval, std::string callback_obj, std::string callback_method, std::string result);
};

}  // namespace Client::Framework::Natives::Platform
