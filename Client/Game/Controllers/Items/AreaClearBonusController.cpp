/*
 * Grants the product tied to an area and level as gifts, and remembers the pair so that callers
 * can ask whether it was given. The saved text is split once into cleardList, which IsGetted
 * searches and Give extends and writes back whole. Give resolves the pair through the bonus table
 * and ProductController, checks the lines against the item master, then hands them to
 * ItemInventory in the same transaction as the record.
 */
#include "Client/Game/Controllers/Items/AreaClearBonusController.h"

#include <algorithm>

#include <fmt/format.h>

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Model/Master/AreaClearBonusMaster.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers::Items {

using Framework::Core::PlayerPrefsEx;
using Framework::Dao::MasterManager;

namespace {

constexpr const char* kSaveKey = "AreaClearBonus";

// Empty pieces are kept: "0-0,0-1" gives two pieces, an empty text gives one empty piece, and
// ",0-0" gives an empty piece followed by "0-0". Join turns the pieces back into the same text.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

std::string Join(const std::vector<std::string>& pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) text += (i ? "," : "") + pieces[i];
    return text;
}

void WarnMissing(int areaId, int level) {
    Engine::Log::Warning(fmt::format("AreaId[{}] Level[{}]のAreaClearBonusMasterが設定されていません", areaId, level));
}

}  // namespace

Model::Master::AreaClearBonusMaster* AreaClearBonusController::master() {
    return MasterManager::Get<Model::Master::AreaClearBonusMaster>();
}

Model::Master::ItemMaster* AreaClearBonusController::itemMaster() {
    return MasterManager::Get<Model::Master::ItemMaster>();
}

// Saved records are matched against this exact text, so a change of format would make pairs
// already given look new.
std::string AreaClearBonusController::Record(int areaId, int level) { return fmt::format("{}-{}", areaId, level); }

void AreaClearBonusController::Initialize() {
    // A second run would replace the list in memory with the stored text, so later calls return
    // here.
    if (initialize) return;
    initialize = true;
    Engine::Log::Info(GetGameObject()->Name() + " is Initialized");
    cleardList = Split(PlayerPrefsEx::GetString(kSaveKey));
}

bool AreaClearBonusController::IsGetted(int areaId, int level) const {
    const std::string record = Record(areaId, level);
    return std::find(cleardList.begin(), cleardList.end(), record) != cleardList.end();
}

const Model::ItemProduct* AreaClearBonusController::Get(int areaId, int level) const {
    const auto* table = master();
    const auto* row = table ? table->Get(areaId, level) : nullptr;
    return row ? ProductController::Instance()->Get(row->productId) : nullptr;
}

bool AreaClearBonusController::Give(int areaId, int level) {
    Engine::Log::Info(fmt::format("Area:{} / level:{}", areaId, level));
    const Model::ItemProduct* product = Get(areaId, level);
    const auto* items = itemMaster();
    // All lines are checked before the first is added, so one unknown item stops the whole
    // product. A product with no lines passes, and its pair is recorded without a gift.
    const bool complete =
        product && items && std::all_of(product->itemDataList.begin(), product->itemDataList.end(),
                                        [&](const auto& line) { return items->Get(line.itemId) != nullptr; });
    if (!complete) {
        WarnMissing(areaId, level);
        return false;
    }
    // The text counts areas from 1 and stars in steps of 20: area 0, level 2 reads as area 1 with
    // 60 stars.
    const std::string comment =
        Framework::Core::CompositeFormat::Format("エリア{0}の星{1}個を獲得した報酬です", areaId + 1, level * 20 + 20);
    Engine::PrefTransaction tx;
    for (const auto& line : product->itemDataList)
        ItemInventory::Instance()->Add(line.itemId, line.count, comment, 0, true);
    // The pair joins the list first because the whole list is what gets saved. IsGetted reads this
    // same list, so a failed commit has to take the pair out again.
    cleardList.push_back(Record(areaId, level));
    PlayerPrefsEx::SetString(kSaveKey, Join(cleardList), true);
    if (tx.Commit()) return true;
    cleardList.pop_back();   // the store went back to its last good state
    return false;
}

std::shared_ptr<Engine::Sprite> AreaClearBonusController::GetThumbnailSprite(int /*itemId*/) const { return nullptr; }

}  // namespace Client::Game::Controllers::Items
