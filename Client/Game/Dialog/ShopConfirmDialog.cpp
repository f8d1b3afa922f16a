/*
 * Asks a yes/no question about one shop row and passes the answer to the caller. Show fills in the
 * texts and stores both callbacks; the two buttons then meet in Answer, where the answered flag
 * lets one press through.
 */
#include "Client/Game/Dialog/ShopConfirmDialog.h"

#include <fmt/format.h>

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Game/Containers/UI/Thumbnail.h"
#include "Client/Game/Controllers/Items/ProductController.h"
#include "Client/Game/Dialog/ProductLook.h"

namespace Client::Framework::UI::Dialog {

using Game::Model::Master::ShopModel;

void ShopConfirmDialog::Show(const ShopModel& model, Action onClickedYes, Action onClickedNo) {
    const auto* product = Game::Controllers::Items::ProductController::Instance()->Get(model.productId);
    const auto* line = product ? Game::Dialog::FirstLine(*product) : nullptr;
    // A line implies a product, so this one test covers both pointers for the code below.
    if (!line) {
        Engine::Log::Warning(fmt::format("ShopConfirmDialog: shop row {} has no product with items; not shown", model.id));
        if (onClickedNo) onClickedNo();
        return;
    }
    Game::Containers::UI::ShowThumbnail(thumbnail.Get(), Game::Dialog::ProductThumbnail(*product));
    std::string name = product->name;
    if (name.empty())
        if (const auto* item = Game::Dialog::FirstItem(*product)) name = item->name;
    // Any shopType other than "GemShop" is worded and priced in coins. A gem row with price 50 and
    // count 3 reads "x3をジェム50枚で".
    const bool gem = model.shopType == "GemShop";
    if (auto* text = comment.Get())
        text->SetText(Core::CompositeFormat::Format("「{0}」x{1}を{2}{3}枚で購入しますか？", name, line->count,
                                                    gem ? "ジェム" : "コイン", gem ? model.gem : model.coin));
    onClickedYesButton = std::move(onClickedYes);
    onClickedNoButton = std::move(onClickedNo);
    answered = false;
    AnimationDialog::Show(Action{});
}

void ShopConfirmDialog::OnClickedYes() { Answer(onClickedYesButton); }
void ShopConfirmDialog::OnClickedNo() { Answer(onClickedNoButton); }

void ShopConfirmDialog::Answer(const Action& callback) {
    if (answered) return;
    // Set before the callback runs: if that calls Show again, the false it stores must be the last
    // word.
    answered = true;
    Action run = callback;   // a copy: the callback may show the dialog again
    Close();
    if (run) run();
}

}  // namespace Client::Framework::UI::Dialog
