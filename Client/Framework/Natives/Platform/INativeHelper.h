#pragma once
// What NativeManager asks of the platform, in the platform helper's slot
// order.

#include <string>

#include "engine/core/date_time.h"

namespace Client::Framework::Natives::Platform {

class INativeHelper {
public:
    virtual ~INativeHelper() = default;
    virtual void ShortVibration() = 0;
    virtual void Vibration(int id) = 0;   // milliseconds
    virtual void VibrationCount(int count) = 0;
    virtual void SetLocalNotification(const std::string& comment, const Engine::DateTime& dateTime) = 0;
    virtual void ClearLocalNitification() = 0;
    // Shares text and url; the platform answers with the message
    // callback_method to the object named callback_obj.
    virtual void Tweet(const std::string& text, const std::string& url, const std::string& img_file,
                       const std::string& callback_obj, const std::string& callback_method) = 0;
    virtual std::string GetVersion() = 0;
    virtual void SaveCameraRoll(const std::string& path) = 0;
};

}  // namespace Client::Framework::Natives::Platform
