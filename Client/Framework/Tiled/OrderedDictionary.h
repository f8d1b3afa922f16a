#pragma once
// A dictionary from text to V that remembers the order in which keys were
// first added: setting a key again replaces its value in place. Lookups are
// logarithmic, so maps with many entries stay cheap.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Client::Framework::Tiled {

template <class V>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, V>;

    void Set(const std::string& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // Null when the key is absent.
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool ContainsKey(std::string_view key) const { return index_.find(key) != index_.end(); }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(entries_.size());
        for (const Entry& e : entries_) keys.push_back(e.first);
        return keys;
    }

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace Client::Framework::Tiled
