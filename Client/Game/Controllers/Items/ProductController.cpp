/*
 * Holds the assembled products and the purchase log, two states with separate lifetimes: products
 * exist after Initialize, while the log loads at its first use. Buy ties them together by checking
 * each line before writing, then logging and granting inside one transaction. The day count and
 * the last purchase are both answered from the log, so they reach back no further than the entries
 * it still keeps.
 */
#include "Client/Game/Controllers/Items/ProductController.h"

#include <algorithm>

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Controllers/Items/ItemGrant.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"

namespace Client::Game::Controllers::Items {

using Client::Framework::Core::DateTimeEx;
using Client::Framework::Core::PlayerPrefsEx;
using Client::Framework::Dao::MasterManager;
using ItemGrant::ItemType;

namespace {

constexpr const char* kLogKey = "ProductLogList";

// Whole Unix seconds of a purchase; 0 for a time that is no date.
std::int64_t PurchaseTime(const ProductController::ProductLog& log) {
    const auto t = DateTimeEx::TryParse(log.createdAt);
    return t ? DateTimeEx::ToUnixTime(*t) : 0;
}

}  // namespace

ProductController::ProductLog::ProductLog(int productId_) : productId(productId_), createdAt(DateTimeEx::NowString()) {}

void ProductController::Initialize() {
    // Without this a second call would add every row to its product again. Pointers handed out by
    // Get end here.
    productDict.clear();
    if (const auto* master = MasterManager::Get<Model::Master::ProductMaster>()) {
        // The first row of a product creates it and later rows add to it, so its lines follow the
        // master's row order.
        for (const auto* row : master->allList()) {
            if (auto it = productDict.find(row->productId); it != productDict.end())
                it->second.Add(*row);
            else
                productDict.emplace(row->productId, Model::ItemProduct(*row));
        }
    } else {
        Engine::Log::Error("ProductController: the product master is not loaded; no product is known");
    }
    LoadLog();
}

void ProductController::EnsureLog() {
    if (!logLoaded) LoadLog();
}

void ProductController::LoadLog() {
    // The flag is still false only on the first load, so a reload run by the hook doesn't replace
    // that hook.
    if (!logLoaded) reloadHook = Engine::PrefReloadHook([this] { LoadLog(); });
    logLoaded = true;
    productLogList = PlayerPrefsEx::GetList<ProductLog>(kLogKey);
    // Unreadable times sort to the front and are therefore the first dropped at the limit;
    // purchases within the same second keep their saved order.
    std::stable_sort(productLogList.begin(), productLogList.end(),
                     [](const ProductLog& a, const ProductLog& b) { return PurchaseTime(a) < PurchaseTime(b); });
}

void ProductController::SaveLog() {
    Engine::PrefTransaction tx;
    PlayerPrefsEx::SetList(kLogKey, productLogList, true);
}

const Model::ItemProduct* ProductController::Get(int productId) const {
    auto it = productDict.find(productId);
    return it == productDict.end() ? nullptr : &it->second;
}

bool ProductController::Buy(int productId) {
    const Model::ItemProduct* product = Get(productId);
    if (!product) {
        Engine::Log::Warning(fmt::format("ProductController: product {} is not known; nothing bought", productId));
        return false;
    }
    // Filled in line order, so types[i] belongs to itemDataList[i] in the grant loop. A bad last
    // line is found here, before earlier lines have been granted.
    std::vector<ItemType> types;
    for (const auto& line : product->itemDataList) {
        const auto type = ItemGrant::GrantableType(line.itemId, "ProductController");
        if (!type) {
            Engine::Log::Warning(fmt::format("ProductController: product {} is not bought", productId));
            return false;
        }
        types.push_back(*type);
    }

    // Opened before the log entry so that its save and those of the grants join this transaction
    // and stand or fall together.
    Engine::PrefTransaction tx;
    RegistLog(productId);
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto& line = product->itemDataList[i];
        // A bought heart waits in the gift box.
        if (!ItemGrant::Grant(types[i], line.itemId, line.count))
            ItemInventory::Instance()->Add(line.itemId, line.count, product->comment, 0, true);
    }
    return tx.Commit();
}

void ProductController::RegistLog(int productId) {
    // Must come before the append: loading later would replace the list and lose the new entry.
    EnsureLog();
    productLogList.emplace_back(productId);
    while (productLogList.size() > static_cast<std::size_t>(MaxLogCount)) productLogList.erase(productLogList.begin());
    SaveLog();
}

int ProductController::GetTodayBuyCount(int productId) {
    EnsureLog();
    // Compares dates, not elapsed hours: a purchase at 23:59 no longer counts at 00:01.
    const Engine::DateTime today = DateTimeEx::Now().Date();
    return static_cast<int>(std::count_if(productLogList.begin(), productLogList.end(), [&](const ProductLog& log) {
        if (log.productId != productId) return false;
        const auto t = DateTimeEx::TryParse(log.createdAt);
        return t && t->Date() == today;
    }));
}

std::string ProductController::GetLastBuyDay(int productId) {
    EnsureLog();
    // Searched from the back, where the newest entry is; the text is returned even if it doesn't
    // read as a date.
    for (auto it = productLogList.rbegin(); it != productLogList.rend(); ++it)
        if (it->productId == productId) return it->createdAt;
    return "";
}

void ProductController::ClearRegistList() {
    // Needs no load first: if the log was never read, its next use reads the emptied list.
    productLogList.clear();
    SaveLog();
}

}  // namespace Client::Game::Controllers::Items
