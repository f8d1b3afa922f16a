/*
 * Keeps owned counts as a vector of id and count pairs, searched from the front, and mirrors it to
 * one preference string. Adding, removing and the lookups call Initialize first; it loads once and
 * then registers _Load as the reload hook, so the same parser also brings memory back in line with
 * the store. Changes are made in memory, and Save rewrites the whole list, not one entry. Save
 * itself does not load, so it must follow an operation that did.
 */
#include "Client/Game/Controllers/Items/ItemPossession.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Model/Master/MasterText.h"

namespace Client {

using Client::Framework::Core::PlayerPrefsEx;
using Game::Model::Master::ItemMaster;

namespace {

constexpr const char* kSaveKey = "ItemPossession";

// True only when the whole text is one int: from_chars stops at the first character it can't use,
// so the end check turns away "12a", and a number beyond int sets ec. "-5" passes; " 5" and "+5"
// do not.
bool ParseInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

void ItemPossession::Initialize() {
    if (_initialized) return;
    _Load();
    reloadHook = Engine::PrefReloadHook([this] { _Load(); });
    _initialized = true;
}

// The pointer goes into the vector's storage, so it must not be kept across an emplace_back or
// erase.
std::pair<int, int>* ItemPossession::Find(int itemId) {
    auto it = std::find_if(itemDict.begin(), itemDict.end(), [&](const auto& e) { return e.first == itemId; });
    return it == itemDict.end() ? nullptr : &*it;
}

void ItemPossession::Add(int itemId, int count, bool save) {
    Initialize();
    if (auto* entry = Find(itemId))
        entry->second = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{entry->second} + count, INT_MIN, INT_MAX));
    else
        itemDict.emplace_back(itemId, count);
    if (save) Save();
}

void ItemPossession::Destory(int itemId, int count, bool save) {
    Initialize();
    auto* entry = Find(itemId);
    if (!entry) return;
    // Worked out in 64 bits so the subtraction can't overflow: 5 owned less 7 is -2, which removes
    // the entry. A negative count raises the total, hence the upper cap.
    const std::int64_t left = std::int64_t{entry->second} - count;
    if (left <= 0)
        itemDict.erase(itemDict.begin() + (entry - itemDict.data()));
    else
        entry->second = static_cast<int>(std::min<std::int64_t>(left, INT_MAX));
    if (save) Save();
}

int ItemPossession::GetItemCount(int itemId) {
    Initialize();
    const auto* entry = Find(itemId);
    return entry ? entry->second : 0;
}

std::vector<int> ItemPossession::GetItemIdList(Game::Model::Master::ItemModel::ItemType type) {
    Initialize();
    std::vector<int> out;
    const auto* master = Client::Framework::Dao::MasterManager::Get<ItemMaster>();
    if (!master) return out;
    for (const auto& [id, count] : itemDict) {
        const auto* item = master->Get(id);
        if (item && item->type == Game::Model::Master::ItemModel::TypeName(type)) out.push_back(id);
    }
    return out;
}

void ItemPossession::Save() {
    std::string text;
    for (const auto& [id, count] : itemDict) {
        if (!text.empty()) text += ',';
        text += fmt::format("{}:{}", id, count);
    }
    Engine::PrefTransaction tx;
    PlayerPrefsEx::SetString(kSaveKey, text, true);
}

void ItemPossession::_Load() {
    // Emptied first because the reload hook runs this again over counts already in memory.
    itemDict.clear();
    for (const auto& piece : Game::Model::Master::SplitText(PlayerPrefsEx::GetString(kSaveKey), ',')) {
        if (piece.empty()) continue;
        const auto parts = Game::Model::Master::SplitText(piece, ':');
        int id = 0;
        int count = 0;
        if (parts.size() != 2 || !ParseInt(parts[0], id) || !ParseInt(parts[1], count)) {
            Engine::Log::Warning("ItemPossession: a saved entry is not \"id:count\"; skipped");
            continue;
        }
        // "3:1,7:2,3:4" gives 3 a count of 4 and leaves it ahead of 7.
        if (auto* entry = Find(id))
            entry->second = count;
        else
            itemDict.emplace_back(id, count);
    }
}

}  // namespace Client
