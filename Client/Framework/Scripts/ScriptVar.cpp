/*
 * Keeps the script variables in three maps, one for each type, and mirrors them to the player's
 * saved preferences. Load fills the maps from the master, with a saved value going before the
 * master's default; the Set methods change a map first and then save from it. Script names share
 * the save with the game's own keys, so Load and the Set methods pass each name through Admit
 * first. IntParse and FloatParse put variables into an argument's text and then read the result as
 * a number.
 */
#include "Client/Framework/Scripts/ScriptVar.h"

#include <algorithm>
#include <cmath>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Scripts/ScriptNumber.h"
#include "Client/Framework/Scripts/ScriptText.h"

namespace Client::Framework::Scripts {

using Core::PlayerPrefsEx;

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True for key itself and for key followed by digits only: with the key "Slot", "Slot" and
// "Slot12" match and "SlotA" does not. all_of is true for an empty rest, which covers the plain
// key.
bool IsKeyOrNumbered(std::string_view name, std::string_view key) {
    if (!name.starts_with(key)) return false;
    const std::string_view rest = name.substr(key.size());
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <std::size_t N>
bool AnyKey(std::string_view name, const std::array<std::string_view, N>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return IsKeyOrNumbered(name, key); });
}

}  // namespace

bool ReservedSaveKeys::IsReserved(std::string_view name) {
    if (AnyKey(name, gameConfig) || AnyKey(name, wallets) || AnyKey(name, stageInfo)) return true;
    if (name.starts_with(clearCountPrefix)) return true;
    return std::any_of(companionSuffixes.begin(), companionSuffixes.end(),
                       [&](std::string_view suffix) { return name.ends_with(suffix); });
}

bool ScriptVar::IsAllowedName(std::string_view name) {
    // Only ASCII passes and no "$", so an allowed name can stand between the two signs that
    // ReplaceString looks for.
    return !name.empty() && name.size() <= MaxNameLength && std::all_of(name.begin(), name.end(), IsNameChar) &&
           !ReservedSaveKeys::IsReserved(name);
}

bool ScriptVar::Admit(const std::string& key, std::string_view what) const {
    if (IsAllowedName(key)) return true;
    Engine::Log::Error("ScriptVar: " + std::string(what) + " refused the name [" + Printable(key, MaxNameLength) +
                       "]: names are 1-64 letters, digits or _ and no save key of the game");
    return false;
}

void ScriptVar::Load(Game::Model::Master::ScriptVarMaster& master) {
    for (const std::string& key : master.Keys()) {
        const auto* record = master.Get(key);
        if (!record) continue;
        if (record->type != "Int" && record->type != "String" && record->type != "Float") {
            Engine::Log::Warning("ScriptVar: [" + std::to_string(record->id) + "] type [" + Printable(record->type) +
                                 "] is not Int, Float or String; skipped");
            continue;
        }
        // Comes before the save is read, so a refused name brings no saved value of the game into
        // the maps.
        if (!Admit(key, "Load")) continue;
        if (record->type == "Int") {
            auto parsed = ScriptNumber::ParseInt(record->value);
            if (!parsed) {
                Engine::Log::Error("ScriptVar: [" + std::to_string(record->id) + "] the default of " + key +
                                   " is not an int; 0 is used");
            }
            varInts[key] = PlayerPrefsEx::HasKey(key) ? PlayerPrefsEx::GetInt(key, parsed.value_or(0)) : parsed.value_or(0);
        } else if (record->type == "String") {
            varStrings[key] = PlayerPrefsEx::HasKey(key) ? PlayerPrefsEx::GetString(key) : record->value;
        } else {
            auto parsed = ScriptNumber::ParseFloat(record->value);
            if (!parsed) {
                Engine::Log::Error("ScriptVar: [" + std::to_string(record->id) + "] the default of " + key +
                                   " is not a number; 0 is used");
            }
            float value = parsed.value_or(0.0f);
            if (PlayerPrefsEx::HasKey(key)) {
                const float stored = PlayerPrefsEx::GetFloat(key);
                // A saved value that is not finite leaves the default in place. SetFloat refuses
                // such values as well, which keeps varFloats finite.
                if (std::isfinite(stored)) value = stored;
            }
            varFloats[key] = value;
        }
    }
}

// find adds no entry for an unknown name, as operator[] would. A name held only as another type
// reads as 0 here.
int ScriptVar::GetInt(const std::string& key) const {
    auto it = varInts.find(key);
    return it == varInts.end() ? 0 : it->second;
}

float ScriptVar::GetFloat(const std::string& key) const {
    auto it = varFloats.find(key);
    return it == varFloats.end() ? 0.0f : it->second;
}

std::string ScriptVar::GetString(const std::string& key) const {
    auto it = varStrings.find(key);
    return it == varStrings.end() ? std::string() : it->second;
}

// The name need not come from the master: an allowed one creates the variable. The map is written
// first because SaveInt takes the value from there.
void ScriptVar::SetInt(const std::string& key, int value) {
    if (!Admit(key, "SetInt")) return;
    varInts[key] = value;
    SaveInt(key);
}

void ScriptVar::SetFloat(const std::string& key, float value) {
    if (!Admit(key, "SetFloat")) return;
    if (!std::isfinite(value)) {
        Engine::Log::Error("ScriptVar: SetFloat(" + key + ") refused a value that is not finite");
        return;
    }
    varFloats[key] = value;
    SaveFloat(key);
}

void ScriptVar::SetString(const std::string& key, const std::string& value) {
    if (!Admit(key, "SetString")) return;
    varStrings[key] = value;
    SaveString(key);
}

// A name that is not in the map writes nothing to the save.
void ScriptVar::SaveInt(const std::string& key) {
    if (auto it = varInts.find(key); it != varInts.end()) PlayerPrefsEx::SetInt(key, it->second, true);
}

void ScriptVar::SaveFloat(const std::string& key) {
    if (auto it = varFloats.find(key); it != varFloats.end()) PlayerPrefsEx::SetFloat(key, it->second, true);
}

void ScriptVar::SaveString(const std::string& key) {
    if (auto it = varStrings.find(key); it != varStrings.end()) PlayerPrefsEx::SetString(key, it->second, true);
}

// This also saves the defaults that Load took from the master; later loads then find a saved value
// and no longer use the default.
void ScriptVar::AllSave() {
    for (const auto& [key, value] : varInts) SaveInt(key);
    for (const auto& [key, value] : varStrings) SaveString(key);
    for (const auto& [key, value] : varFloats) SaveFloat(key);
}

// Goes through the text once: "a$n$b" with n = 5 copies "a", adds "5", goes on after the second
// "$" and ends as "a5b". Inserted values are not searched again, so a "$" inside a value stays as
// text. A name in neither varInts nor varStrings adds nothing.
std::string ScriptVar::ReplaceString(std::string_view text) const {
    std::size_t open = text.find('$');
    if (open == std::string_view::npos && text.size() <= MaxTextBytes) return std::string(text);
    std::string out;
    std::size_t p = 0;
    while (open != std::string_view::npos) {
        const std::size_t close = text.find('$', open + 1);
        if (close == std::string_view::npos) break;   // unclosed: copied below with the rest
        out.append(text, p, open - p);
        const std::string name(text.substr(open + 1, close - open - 1));
        if (auto it = varInts.find(name); it != varInts.end()) {
            out += std::to_string(it->second);
        } else if (auto s = varStrings.find(name); s != varStrings.end()) {
            out += s->second;
        }
        p = close + 1;
        // Checked after each variable, so out passes the limit by at most one stretch of text and
        // one value before the cut below.
        if (out.size() > MaxTextBytes) break;
        open = text.find('$', p);
    }
    if (out.size() <= MaxTextBytes) out.append(text, p, std::string_view::npos);
    if (out.size() > MaxTextBytes) {
        Engine::Log::Warning("ScriptVar: a substituted text passed 64 KiB and was cut");
        out.resize(CutAtCharacter(out, MaxTextBytes).size());
    }
    return out;
}

// The number is read from the whole substituted text: "$n$0" with n = 5 gives 50, while "-$n$"
// with n = -5 becomes "--5", which is no number and gives 0.
int ScriptVar::IntParse(std::string_view arg) const {
    return arg.empty() ? 0 : ScriptNumber::IntOf(ReplaceString(arg));
}

// Substitution works inside a fraction too: "0.$n$" with n = 5 is read as 0.5.
float ScriptVar::FloatParse(std::string_view arg) const {
    return arg.empty() ? 0.0f : ScriptNumber::FloatOf(ReplaceString(arg));
}

}  // namespace Client::Framework::Scripts
