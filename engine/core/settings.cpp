/*
 * Looks a key up in the environment on each call, then in a map filled from the JSON file on first
 * need, then falls back to the caller's default. The map is shared without a lock.
 */
#include "engine/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

struct SettingsState {
    std::optional<std::filesystem::path> file;
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> values;
};

SettingsState& S() {
    static SettingsState s;
    return s;
}

// For example, "server.base-url" becomes KANAGRID_SERVER_BASE_URL.
std::string EnvName(std::string_view key) {
    std::string name = "KANAGRID_";
    for (char c : key) name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Load() {
    auto& s = S();
    // Set before reading, so a missing or malformed file is not tried again on each Get.
    s.loaded = true;
    s.values.clear();
    const auto file = s.file ? *s.file : Application::PersistentDataPath() / "settings.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const auto text = ReadFile(file);
    const auto json = Json::Parse(text.value_or(""));
    if (!json.is_object()) {
        Log::Warning("settings.json is not a JSON object; ignored");
        return;
    }
    // Values that are not strings are skipped, so a number must be written in quotes to be seen.
    for (const auto& [k, v] : json.items())
        if (v.is_string()) s.values[k] = v.get<std::string>();
}

}  // namespace

std::string Settings::Get(std::string_view key, std::string_view defaultValue) {
    // A variable set to nothing counts as unset.
    if (const char* env = std::getenv(EnvName(key).c_str()); env && *env) return env;
    if (!S().loaded) Load();
    auto it = S().values.find(key);
    return it != S().values.end() ? it->second : std::string(defaultValue);
}

void Settings::Reload() { Load(); }

// Only marks the values as stale; the next Get that reaches the file step loads the new file.
void Settings::SetFile(std::filesystem::path file) {
    S().file = std::move(file);
    S().loaded = false;
}

}  // namespace Engine
