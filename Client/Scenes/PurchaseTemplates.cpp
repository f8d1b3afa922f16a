/*
 * Builds the item-pack purchase dialog and the two kinds of row its list is filled with, and sets
 * a scene up to use them. Both row builders go through MakeRow and differ only in the icon and the
 * price plate, so a layout change there reaches both. The dialog keeps the row templates it finds
 * by name and a content rect for the rows to go under. RegisterPurchaseTemplates has to run before
 * AddPurchaseController, which copies the dialog into the canvas and hands it to a new controller.
 */
#include "Client/Scenes/PurchaseTemplates.h"

#include "Client/Game/Containers/UI/BuyList.h"
#include "Client/Game/Controllers/PurchaserController.h"
#include "Client/Game/Dialog/PurchaseDialog.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiText.h"

namespace Client::Scenes {

using Game::Containers::UI::BuyList;
using Game::Dialog::PurchaseDialog;

namespace {

constexpr Engine::Color kCover{0, 0, 0, 0.55f};
constexpr Engine::Vector2 kPanelSize{600, 800};
// The panel's scale in the closed pose. MakePurchaseDialog pairs it with a CanvasGroup alpha of 0,
// so a new copy starts small and transparent.
constexpr float kClosedScale = 0.9f;
constexpr Engine::Color kCommentInk{0.38f, 0.41f, 0.5f, 1};
constexpr Engine::Color kIconAmber{0.98f, 0.66f, 0.12f, 1};

// A row: the plate is the button; texts left of the price plate.
Engine::GameObject* MakeRow(Engine::Transform* parent, bool withIcon, const char* priceSprite) {
    Engine::RectTransform* rect = NewRect(withIcon ? "PurchaseFastItemButton" : "PurchaseButton", parent);
    rect->SetSizeDelta({kPurchaseRowWidth, kPurchaseRowHeight});
    Engine::GameObject* go = rect->GetGameObject();
    Engine::Image* plate = SlicedImage(go, "cell");
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(plate);
    auto* row = go->AddComponent<BuyList>();
    row->onButton = button;
    button->onClick.AddListener(row, [row] { row->OnButtonClicked(); });

    // Left edge of both texts. With the icon it moves to 110: the icon covers 20 to 96, which
    // leaves a gap of 14.
    float textLeft = 24;
    if (withIcon) {
        Engine::RectTransform* icon = Pinned("Icon", rect, {0, 0.5f}, {76, 76}, {20, 0});
        auto* image = icon->GetGameObject()->AddComponent<Engine::Image>();
        image->SetSprite(UiSprite("icon_hint"));
        image->SetColor(kIconAmber);
        image->SetRaycastTarget(false);
        textLeft = 110;
    }
    // The name across the top; the description beside the price below it.
    constexpr Engine::Vector2 kPriceSize{136, 80};
    // 16 stays free at the right end: the name is 552 - 24 - 16 = 512 wide without the icon and
    // 426 with it.
    Engine::RectTransform* name =
        Pinned("ItemText", rect, {0, 1}, {kPurchaseRowWidth - textLeft - 16, 44}, {textLeft, -10});
    row->itemText = PlainLabel(name, 28, kInk, Engine::TextAnchor::MiddleLeft, Engine::FontStyle::Bold);
    // The 28 is the price plate's right margin of 14 plus a gap of 14. Without the icon the width
    // is 552 - 24 - 136 - 28 = 364, with it 278; either way the description ends at 388 and the
    // plate starts at 402.
    const float commentWidth = kPurchaseRowWidth - textLeft - kPriceSize.x - 28;
    Engine::RectTransform* comment = Pinned("CommentText", rect, {0, 0}, {commentWidth, 60}, {textLeft, 10});
    row->commentText = PlainLabel(comment, 20, kCommentInk, Engine::TextAnchor::MiddleLeft);
    row->commentText->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);   // two lines beside the price

    Engine::RectTransform* price = Pinned("Price", rect, {1, 0}, kPriceSize, {-14, 8});
    Engine::Image* pricePlate = SlicedImage(price->GetGameObject(), priceSprite);
    pricePlate->SetRaycastTarget(false);   // the row takes the tap
    Engine::RectTransform* priceLabel = Stretched("PrizeText", price);
    priceLabel->SetAnchoredPosition({0, 4});
    row->prizeText =
        PlainLabel(priceLabel, 28, Engine::Color::White, Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold);
    return go;
}

Engine::GameObject* MakePurchaseFastItemButton(Engine::Transform* parent) {
    return MakeRow(parent, true, "button_orange");
}
Engine::GameObject* MakePurchaseButton(Engine::Transform* parent) { return MakeRow(parent, false, "button_green"); }

Engine::GameObject* MakePurchaseDialog(Engine::Transform* parent) {
    Engine::RectTransform* root = Stretched("PurchaseDialog", parent);
    Engine::GameObject* go = root->GetGameObject();
    go->AddComponent<Engine::Image>()->SetColor(kCover);   // takes every tap under the dialog
    go->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    // AnimationDialog plays its own sound: a controller without one.
    go->AddComponent<Engine::Animator>()->SetController(StandardDialogController(false));
    auto* observer = go->AddComponent<Framework::Observerss::AnimationObserver>();
    auto* dialog = go->AddComponent<PurchaseDialog>();
    dialog->animation = observer;
    // Both row templates are looked up while the dialog is being built, so their names must be
    // registered by then; RegisterPurchaseTemplates puts them ahead of the dialog.
    dialog->PurchaseButtonPrefab = Engine::Templates::Find(kPurchaseButtonTemplate);
    dialog->PurchaseFirstButtonPrefab = Engine::Templates::Find(kPurchaseFastItemButtonTemplate);

    Engine::RectTransform* panel = Pinned("Panel", root, {0.5f, 0.5f}, kPanelSize);
    panel->SetLocalScale({kClosedScale, kClosedScale, 1});
    SlicedImage(panel->GetGameObject(), "dialog_panel");

    Engine::RectTransform* title = Pinned("Title", panel, {0.5f, 1}, {480, 56}, {0, -30});
    Label(title, 34, kInk, Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold)->SetText("アイテム購入");
    title->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(
        "PURCHASE_DIALOG_TITLE");

    // The list: a masked viewport over the content the rows go under.
    Engine::RectTransform* view = Pinned("Scroll", panel, {0.5f, 1}, {kPurchaseRowWidth + 20, 560}, {0, -100});
    auto* viewImage = view->GetGameObject()->AddComponent<Engine::Image>();
    viewImage->SetColor({1, 1, 1, 0.01f});   // the mask's shape; takes the drags
    view->GetGameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto* scroll = view->GetGameObject()->AddComponent<Engine::ScrollRect>();
    // Hangs from the viewport's top edge with no height, as there are no rows yet. How far the
    // list scrolls depends on the height the content is given once rows are in it.
    Engine::RectTransform* content = Pinned("Content", view, {0.5f, 1}, {kPurchaseRowWidth, 0}, {0, -8});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    dialog->scroll = scroll;
    dialog->scrollRoot = content;

    // The button's top edge is 26 + 84 = 110 above the panel's bottom and the list ends at 800 -
    // 100 - 560 = 140, so 30 stays free between them.
    Engine::RectTransform* cancel = Pinned("CancelButton", panel, {0.5f, 0}, {240, 84}, {0, 26});
    LabelledButton(cancel, "button_blue", "キャンセル", 32, "UI_DIALOG_CANCEL")
        ->onClick.AddListener(dialog, [dialog] { dialog->OnClickCancel(); });
    // Switched off last, once the fields and the listener are set.
    go->SetActive(false);
    return go;
}

}  // namespace

void RegisterPurchaseTemplates() {
    Engine::Templates::Register(kPurchaseButtonTemplate, MakePurchaseButton);
    Engine::Templates::Register(kPurchaseFastItemButtonTemplate, MakePurchaseFastItemButton);
    Engine::Templates::Register(kPurchaseDialogTemplate, MakePurchaseDialog);
}

Game::Controllers::PurchaserController* AddPurchaseController(Engine::RectTransform* canvas) {
    Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({kUiSpriteSheet});
    auto* dialog = InstantiateTemplate<PurchaseDialog>(kPurchaseDialogTemplate, canvas);
    // The controller gets an object of its own, not placed under the canvas. Its dialog is
    // assigned only after AddComponent returns, so code that runs while the component is being
    // added cannot use it.
    auto* controller =
        Engine::GameObject::Create("PurchaserController")->AddComponent<Game::Controllers::PurchaserController>();
    controller->dialog = dialog;
    return controller;
}

}  // namespace Client::Scenes
