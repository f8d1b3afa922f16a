#pragma once
// What the settings menus share: volume steps of 25 percent that wrap to
// off, ON/OFF switches saved as 0 or 1, the feedback form and the store page.
//
// The feedback form's address is a setting (Engine::Settings) of each menu:
// a composite format with {0} the device type name ("android"), {1} the
// application version and {2} the user id, both percent-encoded. An unset
// address logs and opens nothing; Application::OpenURL opens http(s) only.

#include <string>
#include <string_view>

namespace Client::Game::Containers::UI::MenuSettings {

// volume + 0.25, back to 0 once that is above 1.
float NextVolume(float volume);
// "OFF" at 0, else the percent (volume x 100, truncated) followed by "%".
std::string VolumeText(float volume);
// The saved int `key` switched: 1 when it was 0, else 0 (any other value
// switches off); saved at once. Answers the new value.
int Toggle(std::string_view key);
// "ON" or "OFF".
inline const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

// format filled with the device type name, the version and the user id,
// the last two percent-encoded.
std::string FormAddress(const std::string& format, const std::string& version, const std::string& userId);
// The form address of the setting `settingKey` filled with this
// application's version and the player's user id; "" when the setting is
// unset or empty.
std::string FormAddress(const std::string& settingKey);
// Opens FormAddress(settingKey); an unset address is logged.
void OpenForm(const std::string& settingKey);
// Opens the store page (GameConfig::StoreURL).
void OpenStore();

}  // namespace Client::Game::Containers::UI::MenuSettings
