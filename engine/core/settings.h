#pragma once
// Settings: values that are not compiled in (server base addresses, store
// pages, service keys). Looked up in this order:
//   1. the environment variable KANAGRID_<KEY> (key upper-cased, '.' and '-'
//      turned into '_'),
//   2. the untracked JSON file <persistent data folder>/settings.json
//      ({"key": "value", ...}),
//   3. the default given by the caller (the shipped value).
// Values are never logged: some are secrets.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Settings {
public:
    static std::string Get(std::string_view key, std::string_view defaultValue);
    // Reads the settings file again (after --profile moved the data folder).
    static void Reload();
    // Tests: use this file instead of the one in the data folder.
    static void SetFile(std::filesystem::path file);
};

}  // namespace Engine
