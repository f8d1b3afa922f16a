#pragma once
// Products and purchases: assembles every product from its master rows,
// keeps the log of the last 50 purchases ("ProductLogList", oldest first)
// and grants a bought product's items.
//
// Buy does not charge: the caller has taken the price. It checks the whole
// product first and answers false, granting nothing, for a product that is
// not assembled, a line whose item the item master lacks or whose type names
// no item type, and a coin line while the coin wallet is not initialised.
// Otherwise the log entry and every grant are one save transaction, and Buy
// answers whether its commit held (on failure the services read the saved
// state back).
//
// Purchase times are written by DateTimeEx::NowString; a time that does not
// read back as a date is never today and sorts as 0.

#include <map>
#include <string>
#include <vector>

#include "Client/Framework/Core/Reflect.h"
#include "Client/Framework/Core/Singletons.h"
#include "Client/Game/Model/ItemProduct.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers::Items {

class ProductController : public Client::Framework::Core::Singleton<ProductController> {
public:
    class ProductLog {
    public:
        int productId = 0;
        std::string createdAt;
        KG_FIELDS(productId, createdAt)

        ProductLog() = default;
        explicit ProductLog(int productId);   // bought now
    };

    enum class SaveKey { ProductLogList = 0 };
    static constexpr int MaxLogCount = 50;

    std::map<int, Model::ItemProduct> productDict;
    std::vector<ProductLog> productLogList;

    // Builds every product from the product master (again, when called
    // again) and loads the log, sorted by purchase time (stable).
    void Initialize();
    const Model::ItemProduct* Get(int productId) const;   // null before Initialize
    bool Buy(int productId);
    // Appends a purchase of now, drops the oldest beyond 50, saves the log.
    void RegistLog(int productId);
    // Purchases of the product on today's local date.
    int GetTodayBuyCount(int productId);
    // The time text of the product's last purchase; "" when there is none.
    std::string GetLastBuyDay(int productId);
    // Empties the log, in memory and saved.
    void ClearRegistList();

private:
    // The log is read at its first use, so nothing written before Initialize
    // replaces the saved one.
    void EnsureLog();
    void LoadLog();
    void SaveLog();

    bool logLoaded = false;
    Engine::PrefReloadHook reloadHook;
};

}  // namespace Client::Game::Controllers::Items
