#pragma once
// One product as the store describes it, the record the purchase dialog
// lists: the store's texts and price as it gives them, and four fields the
// game fills afterwards (its number for the product, the row template's
// name, how often it may be bought and how often it has been).

#include <string>
#include <utility>

namespace Client::Framework::Purchases {

class ProductData {
public:
    std::string key;                    // the store product id
    bool has = false;                   // the player already owns it
    std::string isoCurrencyCode;
    std::string localizedDescription;
    double localizedPrice = 0;
    std::string localizedPriceString;   // the price text shown on the row
    std::string localizedTitle;

    int productId = 0;
    std::string prefabName;
    int buyableCount = 0;               // 0: without limit
    int buyedCount = 0;

    ProductData() = default;
    ProductData(std::string key, bool has, std::string isoCurrencyCode, std::string localizedDescription,
                double localizedPrice, std::string localizedPriceString, std::string localizedTitle)
        : key(std::move(key)),
          has(has),
          isoCurrencyCode(std::move(isoCurrencyCode)),
          localizedDescription(std::move(localizedDescription)),
          localizedPrice(localizedPrice),
          localizedPriceString(std::move(localizedPriceString)),
          localizedTitle(std::move(localizedTitle)) {}
};

}  // namespace Client::Framework::Purchases
