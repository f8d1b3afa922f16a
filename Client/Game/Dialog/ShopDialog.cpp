/*
 * Lists the shop rows of one currency and takes a tap through balance check, confirmation, grant
 * and charge. Switching tabs or finishing a purchase attempt rebuilds the whole list. Callbacks
 * carry the shop id, and the record is looked up again in the master at each step. openDialog is
 * the lock between the handlers: it is set before a further dialog opens and released when that
 * dialog is done, so each path out of a purchase has to release it.
 */
#include "Client/Game/Dialog/ShopDialog.h"

#include <array>

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Servers/CoinManager.h"
#include "Client/Framework/Servers/GemManager.h"
#include "Client/Framework/Sounds/SoundManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/UI/ShopItemButton.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Dialog/ProductLook.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Dialog {

using Controllers::Items::ProductController;
using Framework::Core::DateTimeEx;
using Framework::Servers::CoinManager;
using Framework::Servers::GemManager;
using Model::Master::ShopModel;

namespace {

// The match is exact and case-sensitive: "Monday" passes, "monday" does not. IsShown uses it to
// tell a misspelt day, which is logged, from a valid day that is merely not today.
bool NamesADay(const std::string& day) {
    static constexpr std::array<std::string_view, 7> kDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
    return std::find(kDays.begin(), kDays.end(), day) != kDays.end();
}

}  // namespace

Model::Master::ShopMaster* ShopDialog::master() {
    return Framework::Dao::MasterManager::Get<Model::Master::ShopMaster>();
}

// Only these spellings count as unset. "ALL" is taken for a set day, and IsShown then hides the
// row with a warning.
bool ShopDialog::_IsSetDay(const std::string& day) { return !(day.empty() || day == "all" || day == "All"); }

void ShopDialog::Show(Action closed) {
    _UpdateMoney();
    // Must be cleared before the tab call, which does nothing while the flag is set; the rows
    // would then not be built. Each opening starts on the gem tab.
    openDialog = false;
    OnClickGemShopTab();
    AnimationDialog::Show(std::move(closed));
}

void ShopDialog::_UpdateMoney() {
    if (auto* t = gemText.Get()) t->SetText(std::to_string(GemManager::Instance()->Gems()));
    if (auto* t = coinText.Get()) t->SetText(std::to_string(CoinManager::Instance()->Coins()));
}

void ShopDialog::OnClickGemShopTab() {
    if (!openDialog) SelectTab(ShopType::GemShop);
}

void ShopDialog::OnClickCoinShopTab() {
    if (!openDialog) SelectTab(ShopType::CoinShop);
}

void ShopDialog::SelectTab(ShopType type) {
    if (auto* tab = gemShopTab.Get()) tab->SetActive(type == ShopType::GemShop);
    if (auto* tab = coinShopTab.Get()) tab->SetActive(type == ShopType::CoinShop);
    // Has to be set before the rebuild, because IsShown filters and prices the records by it.
    currentShopType = type;
    CreateShopItemButtonList();
}

// Decides in an order that keeps the log quiet: records of the other tab and those with price 0
// leave before any check that warns. The lambda returns false so that a warning and the refusal
// fit in one return.
bool ShopDialog::IsShown(const ShopModel& record) {
    if (record.GetShopType() != currentShopType) return false;
    const int price = currentShopType == ShopType::GemShop ? record.gem : record.coin;
    if (price == 0) return false;
    auto hide = [&record](const char* why) {
        Engine::Log::Warning(fmt::format("ShopDialog: shop row {} is not shown: {}", record.id, why));
        return false;
    };
    if (price < 0) return hide("a negative price");
    if (_IsSetDay(record.dayOfWeek)) {
        if (!NamesADay(record.dayOfWeek)) return hide("its dayOfWeek names no day");
        if (!DateTimeEx::IsDayOfWeek(record.dayOfWeek)) return false;
    }
    auto* products = ProductController::Instance();
    // With a count of 3, the row stays after two purchases today and goes after the third.
    if (products->GetTodayBuyCount(record.productId) >= record.count) return false;
    const auto* product = products->Get(record.productId);
    if (!product) return hide("its product is not assembled");
    // CreateShopItemButtonList relies on these last two checks: it dereferences the product, its
    // first line and its first item without testing them again.
    if (!FirstItem(*product)) return hide("its first item is not in the item master");
    return true;
}

void ShopDialog::CreateShopItemButtonList() {
    // Cleared before the table is looked up, so a missing master leaves an empty list instead of
    // the previous tab's rows.
    shopItemButtonList.Clear();
    const auto* table = master();
    if (!table) {
        Engine::Log::Error("ShopDialog: the shop master is not loaded");
        return;
    }
    Engine::Ref<ShopDialog> self(this);
    const auto records = table->allList();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ShopModel& record = *records[i];
        if (!IsShown(record)) continue;
        auto* row = shopItemButtonList.Take<Containers::UI::ShopItemButton>(
            shopItemButtonPrefab, scrollRoot.Get(), "ShopItemButton" + std::to_string(i));
        if (!row) continue;
        const auto& product = *ProductController::Instance()->Get(record.productId);
        const auto& item = *FirstItem(product);
        // The row is given the record's id, not its position i, since OnClickButtons looks the
        // record up by id.
        row->SetIndex(record.id);
        row->onClicked = [self](int shopId) {
            if (ShopDialog* d = self.Get()) d->OnClickButtons(shopId);
        };
        row->SetSprite(ProductThumbnail(product));
        // The preferences run in opposite directions: the product's name wins over the item's, but
        // the item's comment wins over the product's.
        const std::string& name = product.name.empty() ? item.name : product.name;
        const std::string& comment = item.comment.empty() ? product.comment : item.comment;
        row->SetText(name, FirstLine(product)->count, record.count, comment,
                     record.dayOfWeek == "all" || record.dayOfWeek == "All");
        if (record.GetShopType() == ShopType::CoinShop)
            row->SetCoinPrice(record.coin);
        else
            row->SetGemPrice(record.gem);
    }
}

// A balance equal to the price is enough: 50 gems pay for a price of 50. The currency comes from
// the current tab, which matches the record because rows are filtered by tab and the tab buttons
// are blocked while openDialog is set.
bool ShopDialog::CanPay(const ShopModel& record) const {
    return currentShopType == ShopType::CoinShop ? CoinManager::Instance()->Coins() >= record.coin
                                                 : GemManager::Instance()->Gems() >= record.gem;
}

void ShopDialog::Message(const std::string& title, const std::string& message) {
    // When called from Purchase the flag is already set; it stays so without a gap until the OK
    // dialog closes.
    openDialog = true;
    Engine::Ref<ShopDialog> self(this);
    Framework::UI::Dialog::DialogManager::Instance()->ShowOkDialog(title, message, [self] {
        if (ShopDialog* d = self.Get()) d->openDialog = false;
    });
}

void ShopDialog::OnClickButtons(int shopId) {
    Engine::Log::Info("Click :" + std::to_string(shopId));
    if (openDialog) return;
    const auto* table = master();
    const ShopModel* record = table ? table->Get(shopId) : nullptr;
    if (!record) {
        Engine::Log::Warning(fmt::format("ShopDialog: no shop row {}", shopId));
        return;
    }
    if (!CanPay(*record)) {
        Message("購入できません", currentShopType == ShopType::CoinShop ? "コインが足りません" : "ジェムが足りません");
        return;
    }
    Framework::UI::Dialog::ShopConfirmDialog* confirm = shopConfirmDialog.Get();
    if (!confirm) {
        Engine::Log::Warning("ShopDialog: no confirmation dialog");
        return;
    }
    // Must come before confirm->Show, which may answer No at once, from inside the call, when the
    // product has no item line. Setting the flag afterwards would undo that release and leave the
    // shop locked.
    openDialog = true;
    Engine::Ref<ShopDialog> self(this);
    confirm->Show(
        *record,
        [self, shopId] {
            if (ShopDialog* d = self.Get()) d->Purchase(shopId);
        },
        [self] {
            if (ShopDialog* d = self.Get()) d->openDialog = false;
        });
}

// Runs with openDialog still set from the tap. Each exit releases it, either directly or through
// the close of Message.
void ShopDialog::Purchase(int shopId) {
    const auto* table = master();
    const ShopModel* record = table ? table->Get(shopId) : nullptr;
    if (!record) {
        openDialog = false;
        return;
    }
    // The balance may have changed while the confirmation was open.
    if (!CanPay(*record)) {
        Message("購入できません", currentShopType == ShopType::CoinShop ? "コインが足りません" : "ジェムが足りません");
        return;
    }
    bool bought = false;
    {
        Engine::PrefTransaction tx;
        // The grant comes first and the price is taken only if it succeeded; a price of 30 is
        // added as -30. Both happen while tx is alive, so they are saved together.
        bought = ProductController::Instance()->Buy(record->productId);
        if (bought) {
            if (currentShopType == ShopType::CoinShop)
                CoinManager::Instance()->Add(-record->coin, false);
            else
                GemManager::Instance()->Add(-record->gem, true, true);
        }
        // Commit stands on the left so that it runs even after a refused Buy; the other way round,
        // the short circuit would skip it. Success needs both the grant and the commit.
        bought = tx.Commit() && bought;
    }
    _UpdateMoney();
    // Rebuilt after either outcome: a purchase that reaches today's count removes its own row.
    CreateShopItemButtonList();
    if (bought) {
        Framework::Sounds::SoundManager::Instance()->PlaySE("coin");
        Message("購入完了", "購入が完了しました");
    }
    else
        Message("購入できません", "この商品は購入できません");
}

void ShopDialog::OnClickBuyButton() {
    if (openDialog) return;
    openDialog = true;
    Engine::Ref<ShopDialog> self(this);
    // The lock holds until this callback runs. The balances are read again then, as they may have
    // changed in the purchase dialog.
    Controllers::PurchaserController::Instance()->ShowItemDialog([self] {
        if (ShopDialog* d = self.Get()) {
            d->openDialog = false;
            d->_UpdateMoney();
        }
    });
}

void ShopDialog::OnClickCancel() {
    if (!openDialog) Hide(onCancel);
}

}  // namespace Client::Game::Dialog
