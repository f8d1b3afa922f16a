/*
 * Carries out vibration, the version query and sharing for the platform. Tweet builds an address,
 * opens it and starts a delayed task that sends the answer; "success" there means only that the
 * page was opened.
 */
#include "Client/Framework/Natives/Platform/NativeHelperAndroid.h"

#include "Client/Framework/Natives/VibrationAndroid.h"
#include "engine/core/application.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"

namespace Client::Framework::Natives::Platform {

void NativeHelperAndroid::Vibration(int millisec) { VibrationAndroid::Vibrate(millisec); }

std::string NativeHelperAndroid::GetVersion() {
    const std::string version = Engine::Application::Version();
    Engine::Log::Info("GetVertion : " + version);
    return version;
}

std::string NativeHelperAndroid::ShareAddress(const std::string& text, const std::string& url) {
    const std::string base = Engine::Settings::Get(kShareUrlSetting, "");
    if (base.empty()) return "";
    // The setting is joined as it stands, so it must bring its own trailing slash. Encoding text
    // and url together keeps an "&" inside the url from starting another query parameter.
    return base + "intent/tweet?text=" + Engine::HttpRequest::PercentEncode(text + " " + url);
}

// The image path is ignored: only text and url reach the page.
void NativeHelperAndroid::Tweet(const std::string& text, const std::string& url, const std::string&,
                                const std::string& callback_obj, const std::string& callback_method) {
    const std::string address = ShareAddress(text, url);
    if (address.empty()) {
        Engine::Log::Warning("Tweet: no share page (the setting ShareURL is empty); nothing shared");
        return;
    }
    if (!Engine::Application::OpenURL(address)) {
        Engine::Log::Warning("Tweet: the share page could not be opened");
        return;
    }
    StartTask(waitSendMessage(1.0f, callback_obj, callback_method, "success"));
}

// The strings are taken by value because the task outlives the Tweet call whose references it was
// given.
Engine::Task NativeHelperAndroid::waitSendMessage(float interval, std::string callback_obj, std::string callback_method,
                                                  std::string result) {
    co_await Engine::WaitForSeconds{interval};
    // Looked up after the wait, not before, since the object may have gone in the meantime.
    if (Engine::GameObject* target = Engine::GameObject::Find(callback_obj)) target->SendMessage(callback_method, result);
    else Engine::Log::Warning("Tweet: no object named " + callback_obj + " to answer");
}

}  // namespace Client::Framework::Natives::Platform
