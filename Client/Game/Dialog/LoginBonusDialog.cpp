/*
 * Fills the calendar's images from master data and then opens the dialog, while the closing flag
 * lets a single press start the close.
 */
#include "Client/Game/Dialog/LoginBonusDialog.h"

#include <fmt/format.h>

#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Containers/UI/Thumbnail.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Dialog/ProductLook.h"
#include "Client/Game/Model/Master/LoginBonusMaster.h"

namespace Client::Game::Dialog {

void LoginBonusDialog::Show(int bonusId, int /*currentDay: not marked*/, Action closed) {
    const auto* master = Framework::Dao::MasterManager::Get<Model::Master::LoginBonusMaster>();
    // Without the master, rows is empty and the dialog still opens, with no image set.
    const auto rows = master ? master->GetList(bonusId) : std::vector<Model::Master::LoginBonusModel*>{};
    if (rows.size() > loginBonusImageList.size())
        Engine::Log::Warning(fmt::format("LoginBonusDialog: calendar {} has {} rows and {} images; the rest is not shown",
                                         bonusId, rows.size(), loginBonusImageList.size()));
    auto* products = Controllers::Items::ProductController::Instance();
    // Stops at the shorter list: 30 rows and 28 images fill 28. An entry lacking its image or
    // product is skipped without moving the others, so row i stays with image i.
    for (std::size_t i = 0; i < rows.size() && i < loginBonusImageList.size(); ++i) {
        Engine::Image* image = loginBonusImageList[i].Get();
        const auto* product = products->Get(rows[i]->productId);
        if (!image || !product) continue;
        Containers::UI::ShowThumbnail(image, ProductThumbnail(*product));
    }
    // Reset at each opening; otherwise a dialog closed once could not be closed by the button
    // again.
    closing = false;
    AnimationDialog::Show(std::move(closed));
}

void LoginBonusDialog::OnClickClose() {
    if (closing || !IsActive()) return;
    // Set before Close, so a press arriving while the dialog is still active but closing returns
    // early.
    closing = true;
    Close();
}

}  // namespace Client::Game::Dialog
