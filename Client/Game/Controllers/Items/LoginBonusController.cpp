/*
 * Gives one calendar day's product per date and then hands over to the dialog. Check runs its
 * tests from cheap to costly, and nothing is written until the day's product is found. The gifts,
 * the date and the next index are then committed together, and only after that is the dialog
 * looked at, so a missing dialog can't cost the player the bonus.
 */
#include "Client/Game/Controllers/Items/LoginBonusController.h"

#include <fmt/format.h>

#include "Client/Framework/Core/DateTimeEx.h"
#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Vender/CoroutineCommon.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Dialog/LoginBonusDialog.h"
#include "Client/Game/Model/Master/LoginBonusMaster.h"
#include "engine/prefs/pref_transaction.h"

namespace Client::Game::Controllers::Items {

using Framework::Core::DateTimeEx;
using Framework::Core::PlayerPrefsEx;

namespace {
constexpr const char* kLastDayKey = "LastLoginBonusDay";
constexpr const char* kIndexKey = "LoginBonusIndex";
}  // namespace

void LoginBonusController::Check(Action onComplete) {
    // Holds onComplete by reference, so it serves only the returns inside Check; the later paths
    // move the callback itself.
    auto complete = [&onComplete] {
        if (onComplete) onComplete();
    };
    const std::string today = DateTimeEx::Today();
    if (PlayerPrefsEx::GetString(kLastDayKey) == today) return complete();

    const auto* master = Framework::Dao::MasterManager::Get<Model::Master::LoginBonusMaster>();
    const int rows = master ? static_cast<int>(master->GetList(DefaultLoginBonusId).size()) : 0;
    if (rows == 0) {
        Engine::Log::Warning("LoginBonusController: login-bonus calendar 1 has no rows; no bonus");
        return complete();
    }
    // A negative saved index is raised to 0, since % would keep its sign and give a negative day.
    // With 7 rows, index 9 is day 2 and 10 is stored.
    const int index = std::max(0, PlayerPrefsEx::GetInt(kIndexKey, 0));
    const int day = index % rows;
    const auto* row = master->Get(DefaultLoginBonusId, day);
    const auto* product = row ? ProductController::Instance()->Get(row->productId) : nullptr;
    if (!product) {
        Engine::Log::Warning(fmt::format("LoginBonusController: no product for day {} of calendar 1; no bonus", day));
        return complete();
    }

    {
        // Gifts saved without the date would be given again on the next Check, and the date
        // without the gifts would lose them; the saves inside join this transaction.
        Engine::PrefTransaction tx;
        for (const auto& line : product->itemDataList)
            ItemInventory::Instance()->Add(line.itemId, line.count, product->comment, 0, true);
        PlayerPrefsEx::SetString(kLastDayKey, today, true);
        PlayerPrefsEx::SetInt(kIndexKey, index + 1, true);
        if (!tx.Commit()) {
            Engine::Log::Error("LoginBonusController: the bonus was not saved; none given");
            return complete();
        }
    }

    Dialog::LoginBonusDialog* shown = dialog.Get();
    if (!shown) {
        Engine::Log::Warning("LoginBonusController: no login-bonus dialog; the bonus is in the gift box");
        if (onComplete) Framework::Vender::CoroutineCommon::CallWaitForOneFrame(this, std::move(onComplete));
        return;
    }
    // Receives the day just granted, counted from 0, not the advanced index.
    shown->Show(DefaultLoginBonusId, day, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

}  // namespace Client::Game::Controllers::Items
