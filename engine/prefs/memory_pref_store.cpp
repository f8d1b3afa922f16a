/*
 * Keeps preferences in two maps: reads and writes work on the live entries, Flush copies them to
 * the committed set, and Rollback copies that set back. An entry holds one int32, float or text,
 * so a write replaces both value and kind. Nothing outlives the store object.
 */
#include <map>
#include <variant>

#include "engine/prefs/pref_store.h"

namespace Engine {
namespace {

class MemoryPrefStore final : public PrefStore {
public:
    std::int32_t GetInt(std::string_view key) override { return Get<std::int32_t>(key); }
    float GetFloat(std::string_view key) override { return Get<float>(key); }
    std::string GetString(std::string_view key) override { return Get<std::string>(key); }

    void SetInt(std::string_view key, std::int32_t value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }

    bool HasKey(std::string_view key) override { return entries_.find(key) != entries_.end(); }
    void DeleteKey(std::string_view key) override {
        if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    }
    void DeleteAll() override { entries_.clear(); }
    bool Flush() override {
        committed_ = entries_;
        return true;
    }
    // With 1 flushed under a key and 2 set later, reads answer 1 again; before the first flush
    // this empties the store.
    void Rollback() override { entries_ = committed_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <typename T>
    T Get(std::string_view key) const {
        auto it = entries_.find(key);
        if (it == entries_.end()) return T{};
        // get_if gives null for another kind, without converting: a key set to the int 5 reads as
        // 0.0f through GetFloat.
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : T{};
    }

    void Put(std::string_view key, Value value) {
        auto it = entries_.find(key);
        if (it == entries_.end())
            entries_.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
    }

    // std::less<> lets find take the string_view directly, without building a std::string for the
    // lookup.
    std::map<std::string, Value, std::less<>> entries_;
    std::map<std::string, Value, std::less<>> committed_;  // as of the last flush
};

}  // namespace

std::unique_ptr<PrefStore> MakeMemoryPrefStore() { return std::make_unique<MemoryPrefStore>(); }

}  // namespace Engine
