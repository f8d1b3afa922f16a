/*
 * Gives a settings menu its volume steps, saved switches and outside links, as free functions that
 * keep no state of their own. OpenForm gets its address from the one-argument FormAddress, which
 * gathers the values and lets the other overload fill them in. An empty address means there is
 * nothing to open.
 */
#include "Client/Game/Containers/UI/MenuSettings.h"

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Natives/NativeManager.h"
#include "Client/Framework/Servers/ServerConfig.h"
#include "Client/Framework/Servers/UserIdManager.h"
#include "Client/Game/GameConfig.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"

namespace Client::Game::Containers::UI::MenuSettings {

using Framework::Core::PlayerPrefsEx;

// Quarters are exact in a float, so 0.75 steps to exactly 1 and is kept, while 1 steps to 1.25 and
// wraps to 0.
float NextVolume(float volume) {
    const float next = volume + 0.25f;
    return next > 1.0f ? 0.0f : next;
}

// Only an exact 0 reads "OFF". The cast drops fractions, so 0.255 gives "25%".
std::string VolumeText(float volume) {
    if (volume == 0.0f) return "OFF";
    return std::to_string(static_cast<int>(volume * 100.0f)) + "%";
}

// A key not saved yet counts as 0, so its first toggle stores 1; any other non-zero value goes to
// 0.
int Toggle(std::string_view key) {
    const std::string name(key);
    const int next = PlayerPrefsEx::GetInt(name, 0) == 0 ? 1 : 0;
    PlayerPrefsEx::SetInt(name, next, true);
    return next;
}

std::string FormAddress(const std::string& format, const std::string& version, const std::string& userId) {
    using Framework::Servers::ServerConfig;
    const std::string device(ServerConfig::Name(ServerConfig::Device));
    // The order device, version, user id fixes which placeholder gets which value. Version and id
    // are encoded so that a space or "&" in them can't break the address.
    return Framework::Core::CompositeFormat::Format(
        format, {device, Engine::HttpRequest::PercentEncode(version), Engine::HttpRequest::PercentEncode(userId)});
}

std::string FormAddress(const std::string& settingKey) {
    const std::string format = Engine::Settings::Get(settingKey, "");
    if (format.empty()) return "";
    return FormAddress(format, Framework::Natives::NativeManager::Instance()->GetVersion(),
                       Framework::Servers::UserIdManager::Instance()->userId());
}

void OpenForm(const std::string& settingKey) {
    const std::string address = FormAddress(settingKey);
    if (address.empty()) {
        Engine::Log::Warning("The feedback form address \"" + settingKey + "\" is not set; nothing opens");
        return;
    }
    if (!Engine::Application::OpenURL(address)) Engine::Log::Warning("The feedback form could not be opened");
}

void OpenStore() {
    if (!Engine::Application::OpenURL(GameConfig::StoreURL())) Engine::Log::Warning("The store page could not be opened");
}

}  // namespace Client::Game::Containers::UI::MenuSettings
