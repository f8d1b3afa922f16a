#pragma once
// A map that lists its entries in slot order, for the classified cells of a
// generated puzzle (their order is stored in the puzzle asset).
//
// A new key takes the most recently freed slot that is still free, or a new
// slot at the end when none is; writing a key that is already there keeps its
// slot; removing frees the slot. So entries list in the order they were added,
// except that an entry added after removals takes the place of the most
// recently removed entry still unfilled.

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"

namespace Client::Game::Word {

struct GridCellHash {
    std::size_t operator()(Engine::Vector2Int c) const noexcept {
        return std::hash<long long>()((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned int>(c.y));
    }
};

template <class K, class V, class Hash = std::hash<K>>
class SlotMap {
public:
    // Adds key or replaces its value in place.
    void Set(const K& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            slots_[it->second].entry->second = std::move(value);
            return;
        }
        std::size_t slot = slots_.size();
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot] = Slot(key, std::move(value));
        } else {
            slots_.emplace_back(key, std::move(value));
        }
        index_.emplace(key, slot);
    }

    bool Contains(const K& key) const { return index_.count(key) != 0; }

    // False when key was not there.
    bool Remove(const K& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        slots_[it->second].entry.reset();
        free_.push_back(it->second);
        index_.erase(it);
        return true;
    }

    const V* Find(const K& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
    }

    std::size_t Size() const { return index_.size(); }

    void Clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
    }

    // f(key, value) for every entry, in slot order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& s : slots_) {
            if (s.entry) f(s.entry->first, s.entry->second);
        }
    }

private:
    struct Slot {
        Slot(const K& key, V value) : entry(std::in_place, key, std::move(value)) {}
        std::optional<std::pair<K, V>> entry;
    };

    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;   // freed slots, most recent last
    std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Client::Game::Word
