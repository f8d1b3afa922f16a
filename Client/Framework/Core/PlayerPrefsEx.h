#pragma once
// The game's road to persistent state: guarded entries in the engine's
// preference store (Engine::Prefs::Store()).
//
// Every int, float and string value V under key K is written with two
// companions: K + "_encryption_check" (the MD5 check value, 32 lowercase hex
// digits, of K, the kind word, the integrity constant, a salt and the value
// text) and K + "_used_key" (the index of the salt, drawn from 0 to 4 at each
// write). A getter answers the caller's default when the value is absent,
// its check entry is missing or does not match, the salt index is out of
// range, or the entry holds another kind. Nothing is logged then, and the
// entries stay as they are; the next set rewrites all three.
//
// A `save` of true flushes the store after the write; false leaves the flush
// to a later write or Save(). Main thread only.

#include <charconv>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Client/Framework/Core/JsonOverrideMapper.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace Client::Framework::Core {

class PlayerPrefsEx {
public:
    // Installs the salts once per process; every operation but DeleteAll,
    // Save, Serialize and Deserialize runs it first.
    static void Initialize();

    // -----------------------------------------------------------------------
    // Guarded native kinds

    static void SetInt(const std::string& key, int value, bool save);
    // GetInt(key, 0) + value, added in 64 bits and wrapped to 32.
    static void AddInt(const std::string& key, int value, bool save);
    static int GetInt(const std::string& key, int defValue);
    // Only the value x 1000, floored, is checked: a change below a thousandth
    // still passes. The stored float itself reads back bit for bit.
    static void SetFloat(const std::string& key, float value, bool save);
    static float GetFloat(const std::string& key);                        // 0 on failure
    static void SetString(const std::string& key, const std::string& value, bool save);
    static std::string GetString(const std::string& key);                 // "" on failure

    // 64-bit integers as guarded decimal text. GetLong answers 0 for an absent
    // or failing entry, and for a text that is not a decimal 64-bit integer
    // (logged).
    static void SetLong(const std::string& key, std::int64_t value, bool save);
    static std::int64_t GetLong(const std::string& key);

    // -----------------------------------------------------------------------
    // Lists, dictionaries and objects as JSON, written as JsonOverrideMapper
    // writes them (records with a field list, KG_FIELDS, keep their members in
    // declaration order) and read through it. Lists and dictionaries are
    // stored wrapped (Serialize), objects as plain JSON text, each as a
    // guarded string. A getter answers an empty collection (objects: T{}) for
    // an absent key, a failing check or a text that does not unwrap; for JSON
    // that is not valid or does not map to the asked type it also logs a line.
    // Numbers are read checked (JsonNumber.h): a stored number beyond a
    // record field's range leaves that field at its default (logged); a list
    // or dictionary element beyond its range does not map.

    template <typename T>
    static void SetList(const std::string& key, const std::vector<T>& value, bool save);
    template <typename T>
    static std::vector<T> GetList(const std::string& key);

    // Keys are texts or integers; either way they become JSON member names.
    template <typename Key, typename Value>
    static void SetDict(const std::string& key, const std::map<Key, Value>& value, bool save);
    template <typename Key, typename Value>
    static std::map<Key, Value> GetDict(const std::string& key);

    template <typename T>
    static void SetObject(const std::string& key, const T& obj, bool save);
    template <typename T>
    static T GetObject(const std::string& key);

    // -----------------------------------------------------------------------
    // Wrapped strings: the Base64 of an MS-NRBF stream holding one string,
    // zero-filled to the smallest 256 x 2^k bytes that hold it. Deserialize
    // reads the stream up to its end record and ignores what follows; it
    // answers nothing for empty text, bad Base64 or a stream without a string.

    static std::string Serialize(std::string_view text);
    static std::optional<std::string> Deserialize(std::string_view wrapped);

    // -----------------------------------------------------------------------
    // Keys and the store

    static bool HasKey(const std::string& key);       // K itself; companions not consulted
    static void DeleteKey(const std::string& key);    // K and both companions
    static void DeleteAll();                          // every key of the game
    static void Save();                               // flush

private:
    static std::string DumpJson(const nlohmann::ordered_json& json);
    // The unwrapped text under key, or nothing: absent key, failing check or
    // no wrapped string. logPrefix, when given, logs the text.
    static std::optional<std::string> ReadWrapped(const std::string& key, const char* logPrefix);
    static void LogUnmappable(const std::string& key, std::string_view why);

    template <typename Key>
    static std::string DictKeyText(const Key& k) {
        static_assert(std::is_convertible_v<const Key&, std::string> || std::is_integral_v<Key>,
                      "dictionary keys are texts or integers");
        if constexpr (std::is_convertible_v<const Key&, std::string>)
            return std::string(k);
        else
            return std::to_string(k);
    }

    template <typename Key>
    static Key DictKeyFromText(const std::string& text) {
        if constexpr (std::is_convertible_v<const Key&, std::string>) {
            return Key(text);
        } else {
            Key k{};
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
            if (ec != std::errc{} || end != text.data() + text.size())
                throw std::invalid_argument("a member name is no integer of the key type");
            return k;
        }
    }

    static inline bool initialized = false;
};

// ---------------------------------------------------------------------------

template <typename T>
void PlayerPrefsEx::SetList(const std::string& key, const std::vector<T>& value, bool save) {
    const std::string json = DumpJson(nlohmann::ordered_json(value));
    if (Engine::Log::Enabled()) Engine::Log::Info("SaveList:" + json);
    SetString(key, Serialize(json), save);
}

template <typename T>
std::vector<T> PlayerPrefsEx::GetList(const std::string& key) {
    const auto json = ReadWrapped(key, "List:");
    return json ? JsonOverrideMapper::ToObject<std::vector<T>>(*json) : std::vector<T>{};
}

template <typename Key, typename Value>
void PlayerPrefsEx::SetDict(const std::string& key, const std::map<Key, Value>& value, bool save) {
    auto json = nlohmann::ordered_json::object();
    for (const auto& [k, v] : value) json[DictKeyText(k)] = v;
    SetString(key, Serialize(DumpJson(json)), save);
}

template <typename Key, typename Value>
std::map<Key, Value> PlayerPrefsEx::GetDict(const std::string& key) {
    const auto text = ReadWrapped(key, nullptr);
    if (!text) return {};
    std::string why;
    const auto json = Engine::Json::Parse(*text, &why);
    if (!json.is_object()) {
        LogUnmappable(key, json.is_discarded() ? why : "not a JSON object");
        return {};
    }
    try {
        std::map<Key, Value> result;
        for (const auto& item : json.items()) {
            Value value{};
            if (!ReadJson(item.value(), value))
                throw std::invalid_argument("member \"" + Engine::Json::PreviewText(item.key()) + "\" does not map to the value type");
            result.emplace(DictKeyFromText<Key>(item.key()), std::move(value));
        }
        return result;
    } catch (const std::exception& e) {
        LogUnmappable(key, e.what());
        return {};
    }
}

template <typename T>
void PlayerPrefsEx::SetObject(const std::string& key, const T& obj, bool save) {
    SetString(key, DumpJson(nlohmann::ordered_json(obj)), save);
}

template <typename T>
T PlayerPrefsEx::GetObject(const std::string& key) {
    const std::string text = GetString(key);
    return text.empty() ? T{} : JsonOverrideMapper::ToObject<T>(text);
}

}  // namespace Client::Framework::Core
