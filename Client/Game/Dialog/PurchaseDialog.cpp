/*
 * Turns a list of store products into a column of tappable rows and reports the first tap through
 * a callback. SetProducts stores the list and waits for the resource manager before
 * CreateButtonList lays out the rows; each row then sends its product key back to OnClickButtons.
 * Both tap handlers share isActive, which building the rows or Show sets and the first accepted
 * tap clears.
 */
#include "Client/Game/Dialog/PurchaseDialog.h"

#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Game/Containers/UI/BuyList.h"
#include "Client/Game/Controllers/PurchaserController.h"

namespace Client::Game::Dialog {

using Controllers::PurchaserController;
using Framework::Localizations::LocalizeManager;

// Cuts the path after its last slash: "UI/Shop/RowA" gives "RowA", and a path without a slash is
// returned whole. A null template gives an empty string.
std::string PurchaseDialog::TemplateName(const Template& prefab) {
    if (!prefab) return {};
    const std::string& path = prefab->Path();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PurchaseDialog::SetProducts(std::vector<Framework::Purchases::ProductData> products, Action onCompleted) {
    if (initalize) {
        if (onCompleted) onCompleted();
        return;
    }
    buttonList = std::move(products);
    initalize = true;
    Engine::Ref<PurchaseDialog> self(this);
    // The list and the flag are already set here, so a second SetProducts during the wait leaves
    // this list alone. The callback holds a Ref, not a raw pointer, because the dialog may be gone
    // when loading ends; then neither the rows nor onCompleted run.
    Framework::Core::ResourceManager::Instance()->ResourcesLoaded([self, onCompleted = std::move(onCompleted)] {
        PurchaseDialog* d = self.Get();
        if (!d) return;
        d->CreateButtonList();
        if (onCompleted) onCompleted();
    });
}

void PurchaseDialog::CreateButtonList() {
    Engine::RectTransform* root = scrollRoot.Get();
    auto* localize = LocalizeManager::Instance();
    Engine::Ref<PurchaseDialog> self(this);
    float top = 0;
    for (std::size_t i = 0; i < buttonList.size(); ++i) {
        const Framework::Purchases::ProductData& product = buttonList[i];
        // A buyableCount of 0 means no limit. With a limit of 3, a product bought twice keeps its
        // row and one bought three times loses it.
        if (product.has || (product.buyableCount > 0 && product.buyedCount >= product.buyableCount)) continue;
        // A product the game has no pack for could be bought but never granted.
        const PurchaserController::ItemData* item = PurchaserController::GetItemData(product.key);
        if (!item) {
            Engine::Log::Warning("PurchaseDialog: no pack for the product " + product.key + "; no row");
            continue;
        }
        // The null test comes first because TemplateName answers an empty string for a null
        // template, which would match a product with an empty prefabName.
        const bool first = PurchaseFirstButtonPrefab && TemplateName(PurchaseFirstButtonPrefab) == product.prefabName;
        Engine::GameObject* row = Framework::Pools::ObjectPool::Instance()->CreateGameObject(
            first ? PurchaseFirstButtonPrefab : PurchaseButtonPrefab);
        if (!row) continue;   // the pool has logged it
        row->SetName("PurchaseButton" + std::to_string(i));
        auto* rect = row->GetTransformAs<Engine::RectTransform>();
        row->GetTransform()->SetParent(root, false);
        row->GetTransform()->SetLocalScale({1, 1, 1});
        if (rect && root) {
            // Rows stack downwards from the top of the list.
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetAnchoredPosition({0, -top});
            // With rows 100 high and a spacing of 12, the tops lie at 0, -112 and -224.
            top += rect->SizeDelta().y + rowSpacing;
        }
        auto* buyList = row->GetComponent<Containers::UI::BuyList>();
        if (!buyList) {
            Engine::Log::Warning("PurchaseDialog: the row of " + product.key + " has no BuyList");
            continue;
        }
        buyList->SetText(product.key, localize->GetText(item->title), localize->GetText(item->comment),
                         product.localizedPriceString);
        buyList->onSelected = [self](const std::string& key) {
            if (PurchaseDialog* d = self.Get()) d->OnClickButtons(key);
        };
    }
    // top ends with one spacing too many, which is taken off here: two rows of 100 give 224 - 12 =
    // 212. Without rows the result would be negative, hence the clamp to 0.
    if (root) root->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, std::max(0.0f, top - rowSpacing));
    isActive = true;
}

void PurchaseDialog::Show(TextAction selected, Action cancel) {
    // Empty callbacks become do-nothing ones, because OnClickButtons calls its callback without
    // testing it.
    onSelected = selected ? std::move(selected) : TextAction([](const std::string&) {});
    onCancel = cancel ? std::move(cancel) : Action([] {});
    isActive = true;
    // A do-nothing close callback: an earlier cancel's must not run at the
    // next close.
    AnimationDialog::Show([] {});
}

void PurchaseDialog::OnClickCancel() {
    if (!isActive) return;
    isActive = false;
    Hide(onCancel);
}

void PurchaseDialog::OnClickButtons(const std::string& key) {
    if (!isActive) return;
    isActive = false;
    Hide([] {});
    // Runs a copy, since the callback may call Show again and replace onSelected while it is still
    // executing.
    if (auto selected = onSelected) selected(key);
}

}  // namespace Client::Game::Dialog
