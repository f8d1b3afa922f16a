/*
 * Builds the shop, purchase confirmation, present box and login bonus dialogs, plus the rows that
 * the two list dialogs fill themselves with. Small helpers make the shared pieces (dialog root,
 * tab, list, row base), and the makers combine them, store the widgets in the dialog's fields and
 * send clicks to its methods. RegisterShopTemplates has to run before the Add functions, which
 * load the sheets and then make copies by template name. The list dialogs hold row templates and
 * not rows; the rows go under the list's content later. Dialogs are returned inactive, with their
 * closed look already set.
 */
#include "Client/Scenes/ShopTemplates.h"

#include <string>

#include "Client/Framework/Observers/AnimationObserver.h"
#include "Client/Framework/Observers/UI/ButtonObserver.h"
#include "Client/Framework/Observers/UI/ButtonSE.h"
#include "Client/Framework/Observers/UI/TabButton.h"
#include "Client/Game/Containers/UI/InventoryButtonList.h"
#include "Client/Game/Containers/UI/ShopItemButton.h"
#include "Client/Game/Dialog/InventoryDialog.h"
#include "Client/Game/Dialog/LoginBonusDialog.h"
#include "Client/Game/Dialog/ShopConfirmDialog.h"
#include "Client/Game/Dialog/ShopDialog.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"
#include "Client/Scenes/UiText.h"

namespace Client::Scenes {

using Framework::Observerss::UI::ButtonObserver;
using Framework::Observerss::UI::ButtonSE;
using Framework::Observerss::UI::TabButton;
using Framework::UI::Dialog::ShopConfirmDialog;
using Game::Containers::UI::InventoryButtonList;
using Game::Containers::UI::ShopItemButton;
using Game::Dialog::InventoryDialog;
using Game::Dialog::LoginBonusDialog;
using Game::Dialog::ShopDialog;

namespace {

constexpr Engine::Color kCover{0, 0, 0, 0.55f};
constexpr Engine::Color kCommentInk{0.38f, 0.41f, 0.5f, 1};
constexpr Engine::Color kLabelOrange{0.9f, 0.45f, 0.1f, 1};
constexpr Engine::Color kHistoryPlate{0.9f, 0.91f, 0.94f, 1};
constexpr float kClosedScale = 0.9f;
constexpr float kRowWidth = 540;
constexpr float kRowHeight = 120;

// Reads the shop sheet, so LoadSheets must have run before a maker that uses it; the Add functions
// keep that order.
std::shared_ptr<Engine::Sprite> ShopSprite(const std::string& name) {
    return Framework::Core::ResourceManager::Instance()->GetSprite(kShopSheet, name);
}

// Pictures made here do not take taps, so a tap on one reaches the button or plate behind it.
Engine::Image* ShopImage(Engine::RectTransform* rect, const std::string& sprite, bool sliced = false) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(ShopSprite(sprite));
    if (sliced) image->SetType(Engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    return image;
}

// Makes an image without a picture; its owner sets the sprite later. The box is square, and the
// preserved aspect keeps a picture of other proportions from being stretched.
Engine::Image* Thumbnail(Engine::RectTransform* parent, const char* name, Engine::Vector2 anchor, float size,
                         Engine::Vector2 offset) {
    auto* image = Pinned(name, parent, anchor, {size, size}, offset)->GetGameObject()->AddComponent<Engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// A button whose click plays "click".
template <class F>
Engine::Button* ClickButton(Engine::RectTransform* rect, const std::string& sprite, const std::string& label,
                            int fontSize, const std::string& key, Engine::Component* owner, F onClick) {
    // LabelledButton has to come first, since it supplies the Button that the listener is added
    // to. owner is the component that the listener is registered for, and in the calls below it is
    // also the one the lambda captures.
    Engine::Button* button = LabelledButton(rect, sprite, label, fontSize, key);
    rect->GetGameObject()->AddComponent<ButtonSE>();
    button->onClick.AddListener(owner, std::move(onClick));
    return button;
}

// The dialog's root: a dim cover that takes every tap, faded and scaled by
// the standard controller, and a panel of the given size in its middle.
template <class T>
std::pair<T*, Engine::RectTransform*> DialogRoot(const char* name, Engine::Transform* parent, Engine::Vector2 panelSize,
                                                 const char* title) {
    Engine::RectTransform* root = Stretched(name, parent);
    Engine::GameObject* go = root->GetGameObject();
    go->AddComponent<Engine::Image>()->SetColor(kCover);
    // Alpha 0 here and kClosedScale on the panel match the closed state, so the first opening
    // starts from there and not from a fully visible dialog.
    go->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    // The silent variant of the controller: the opening sound is named in animationSE below, and a
    // controller with sound would play a second one.
    go->AddComponent<Engine::Animator>()->SetController(StandardDialogController(false));
    auto* observer = go->AddComponent<Framework::Observerss::AnimationObserver>();
    T* dialog = go->AddComponent<T>();
    dialog->animation = observer;
    dialog->animationSE = "dialog_open";
    Engine::RectTransform* panel = Pinned("Panel", root, {0.5f, 0.5f}, panelSize);
    panel->SetLocalScale({kClosedScale, kClosedScale, 1});
    SlicedImage(panel->GetGameObject(), "dialog_panel");
    Label(Pinned("Title", panel, {0.5f, 1}, {panelSize.x - 80, 56}, {0, -28}), 34, kInk,
          Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold)
        ->SetText(title);
    // The root is still active at this point. The callers add their widgets to the panel and
    // deactivate the root as their last step.
    return {dialog, panel};
}

// A tab: the "tab_on" plate, tinted white or gray by its TabButton.
template <class F>
TabButton* Tab(Engine::RectTransform* panel, const char* name, const char* label, float x, Engine::Component* owner,
               F onClick) {
    // Tabs are 240 wide and the callers place them at -125 and 125, which leaves 10 between them.
    // Their top offset is fixed at 96, so whatever follows must start below 96 + 64 = 160.
    Engine::RectTransform* rect = Pinned(name, panel, {0.5f, 1}, {240, 64}, {x, -96});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(ShopSprite("tab_on"));
    image->SetType(Engine::Image::Type::Sliced);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    button->onClick.AddListener(owner, std::move(onClick));
    rect->GetGameObject()->AddComponent<ButtonSE>();
    Engine::Text* text =
        Label(Stretched("Text", rect), 28, kInk, Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold);
    text->SetText(label);
    auto* tab = rect->GetGameObject()->AddComponent<TabButton>();
    // Named here: the dialog selects its first tab while still hidden, when a
    // search for active texts would find none.
    tab->_textList.emplace_back(text);
    // The text colours swap with the selection: dark ink on the white plate of the selected tab,
    // white on the gray one.
    tab->enableTextColor = kInk;
    tab->unableTextColor = Engine::Color::White;   // over the gray of an unselected tab
    return tab;
}

// The list: a masked viewport over the content the rows go under.
std::pair<Engine::ScrollRect*, Engine::RectTransform*> List(Engine::RectTransform* panel, float top, float height) {
    // top is a positive distance down from the panel's upper edge, hence the minus sign. The
    // viewport is 20 wider than a row, which leaves 10 on either side.
    Engine::RectTransform* view = Pinned("Scroll", panel, {0.5f, 1}, {kRowWidth + 20, height}, {0, -top});
    auto* viewImage = view->GetGameObject()->AddComponent<Engine::Image>();
    viewImage->SetColor({0.93f, 0.94f, 0.96f, 1});   // the list's ground and the mask's shape; takes the drags
    // The mask cuts the rows to the shape of the image on the same object, so the image added
    // above is needed for more than its colour.
    view->GetGameObject()->AddComponent<Engine::Mask>();
    auto* scroll = view->GetGameObject()->AddComponent<Engine::ScrollRect>();
    // The content starts with no height and 10 below the viewport's top. Scrolling depends on its
    // height, so it has to grow when rows are put under it.
    Engine::RectTransform* content = Pinned("Content", view, {0.5f, 1}, {kRowWidth, 0}, {0, -10});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    return {scroll, content};
}

// Where a row puts its comment (two lines at most) and its time or sale label.
struct RowLayout {
    float commentWidth;        // so the comment ends before what stands beside it
    bool labelBelow = false;   // a long label: at the bottom right, beside the comment
};
// The thumbnail starts at 16 and is 92 wide, so it ends at 108 and the texts begin 12 further
// right. Widths that callers work out for the comment count from this edge.
constexpr float kRowTextLeft = 120;
constexpr float kRowMargin = 18;
constexpr float kLongLabelWidth = 200;   // a receipt time, "2024/06/10 12:30:00"

// A list row's plate, name, comment and time or sale label; the caller adds
// the rest. The plate is the row's button when button is set.
template <class Row>
Row* RowBase(const char* name, Engine::Transform* parent, bool button, Engine::Color plateColour, RowLayout layout) {
    // Row must offer topImage, itemText, commentText, restDayText and OnButtonClicked. The method
    // is needed even for rows that are not buttons, because the button test is made at run time
    // and both branches are compiled.
    Engine::RectTransform* rect = NewRect(name, parent);
    rect->SetSizeDelta({kRowWidth, kRowHeight});
    Engine::GameObject* go = rect->GetGameObject();
    auto* plate = go->AddComponent<Engine::Image>();
    plate->SetSprite(ShopSprite("row_plate"));
    plate->SetType(Engine::Image::Type::Sliced);
    plate->SetColor(plateColour);
    // A plate that is not a button lets the pointer through to the list's ground behind it, which
    // takes the drags.
    plate->SetRaycastTarget(button);
    auto* row = go->AddComponent<Row>();
    if (button) {
        auto* b = go->AddComponent<Engine::Button>();
        b->SetTargetGraphic(plate);
        b->onClick.AddListener(row, [row] { row->OnButtonClicked(); });
        go->AddComponent<ButtonSE>();
    }
    row->topImage = Thumbnail(rect, "TopImage", {0, 0.5f}, 92, {16, 0});
    row->itemText = PlainLabel(Pinned("ItemText", rect, {0, 1}, {300, 44}, {kRowTextLeft, -12}), 28, kInk,
                               Engine::TextAnchor::MiddleLeft, Engine::FontStyle::Bold);
    Engine::Text* comment =
        PlainLabel(Pinned("CommentText", rect, {0, 0}, {layout.commentWidth, 56}, {kRowTextLeft, 12}), 18, kCommentInk,
                   Engine::TextAnchor::UpperLeft);
    // Wrapping is switched on by hand because a comment may need a second line; the 56-high box at
    // font size 18 has room for two.
    comment->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
    row->commentText = comment;
    // The short label stands at the top right, level with the name. The long one needs 200 instead
    // of 140, so it moves to the bottom right and takes a smaller font. The caller has to narrow
    // the comment to match, as the two then share a line.
    Engine::RectTransform* label =
        layout.labelBelow ? Pinned("RestDayText", rect, {1, 0}, {kLongLabelWidth, 36}, {-kRowMargin, 16})
                          : Pinned("RestDayText", rect, {1, 1}, {140, 36}, {-kRowMargin, -14});
    row->restDayText = PlainLabel(label, layout.labelBelow ? 18 : 20, kLabelOrange, Engine::TextAnchor::MiddleRight,
                                  Engine::FontStyle::Bold);
    return row;
}

// The comment gets 540 - 120 - 170 = 250 and so ends at 370, while the price box starts at 540 -
// 18 - 140 = 382. Inside that box a 40-wide mark and a 96-wide number leave 4 between them. The
// gem and coin marks lie on the same spot and neither is hidden here, so the row has to choose
// which one shows.
Engine::GameObject* MakeShopItemButton(Engine::Transform* parent) {
    // The comment ends before the price and its mark.
    auto* row =
        RowBase<ShopItemButton>("ShopItemButton", parent, true, Engine::Color::White, {kRowWidth - kRowTextLeft - 170});
    auto* rect = row->GetGameObject()->GetTransformAs<Engine::RectTransform>();
    Engine::RectTransform* price = Pinned("Price", rect, {1, 0}, {140, 44}, {-18, 14});
    row->gemImage = ShopImage(Pinned("GemImage", price, {0, 0.5f}, {40, 40}), "gem_mark");
    row->coinImage = ShopImage(Pinned("CoinImage", price, {0, 0.5f}, {40, 40}), "coin_mark");
    row->priceText = PlainLabel(Pinned("PriceText", price, {1, 0.5f}, {96, 44}), 30, kInk,
                                Engine::TextAnchor::MiddleRight, Engine::FontStyle::Bold);
    return row->GetGameObject();
}

// One maker serves both lists. A pending gift is a white button with a 402-wide comment ending at
// 522, the right margin. A history row is a gray plate without a button; its comment is 540 - 120
// - 36 - 200 = 184 wide and ends at 304, and its label begins at 322.
Engine::GameObject* MakeInventoryRow(Engine::Transform* parent, bool pending) {
    const char* name = pending ? "InventoryNonRecievedButton" : "InventoryRecievedButton";
    // A pending gift's days left are short and stand above the comment, which
    // runs to the right margin; a receipt time is long and stands beside it.
    const RowLayout layout = pending ? RowLayout{kRowWidth - kRowTextLeft - kRowMargin}
                                     : RowLayout{kRowWidth - kRowTextLeft - 2 * kRowMargin - kLongLabelWidth, true};
    return RowBase<InventoryButtonList>(name, parent, pending, pending ? Engine::Color::White : kHistoryPlate, layout)
        ->GetGameObject();
}

Engine::GameObject* MakeShopConfirmDialog(Engine::Transform* parent) {
    // Before C++20 a lambda cannot capture a name from a structured binding, so the pointer is
    // copied into an ordinary variable first. The other dialog makers do the same; panel needs no
    // copy, as no lambda uses it.
    auto [dialogPart, panel] = DialogRoot<ShopConfirmDialog>("ShopConfirmDialog", parent, {520, 480}, "購入確認");
    ShopConfirmDialog* dialog = dialogPart;   // a plain variable: lambdas capture it
    dialog->thumbnail = Thumbnail(panel, "Thumbnail", {0.5f, 1}, 120, {0, -96});
    Engine::Text* comment =
        PlainLabel(Pinned("Comment", panel, {0.5f, 1}, {440, 100}, {0, -226}), 26, kInk, Engine::TextAnchor::MiddleCenter);
    comment->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
    dialog->comment = comment;
    // The two buttons are 200 wide and centred at -110 and 110, which leaves 20 between them.
    ClickButton(Pinned("YesButton", panel, {0.5f, 0}, {200, 84}, {-110, 30}), "button_green", "はい", 32,
                "UI_DIALOG_YES", dialog, [dialog] { dialog->OnClickedYes(); });
    ClickButton(Pinned("NoButton", panel, {0.5f, 0}, {200, 84}, {110, 30}), "button_blue", "いいえ", 32, "UI_DIALOG_NO",
                dialog, [dialog] { dialog->OnClickedNo(); });
    dialog->GetGameObject()->SetActive(false);
    return dialog->GetGameObject();
}

// A balance: the currency mark and the amount.
Engine::Text* Balance(Engine::RectTransform* panel, const char* name, const char* mark, float x) {
    // The mark's 40 and the amount's 170 fill 210 of the 220, so even a long amount keeps 10 clear
    // of the mark. The returned text is the amount, which the dialog fills in.
    Engine::RectTransform* rect = Pinned(name, panel, {0.5f, 1}, {220, 48}, {x, -170});
    ShopImage(Pinned("Mark", rect, {0, 0.5f}, {40, 40}), mark);
    return PlainLabel(Pinned("Value", rect, {1, 0.5f}, {170, 48}), 30, kInk, Engine::TextAnchor::MiddleRight,
                      Engine::FontStyle::Bold);
}

Engine::GameObject* MakeShopDialog(Engine::Transform* parent) {
    auto [dialogPart, panel] = DialogRoot<ShopDialog>("ShopDialog", parent, {600, 980}, "ショップ");
    ShopDialog* dialog = dialogPart;   // a plain variable: lambdas capture it
    // The row template is looked up by name while the dialog is built, so it has to be registered
    // before this maker runs.
    dialog->shopItemButtonPrefab = Engine::Templates::Find(kShopItemButtonTemplate);
    dialog->gemShopTab = Tab(panel, "GemTab", "ジェム", -125, dialog, [dialog] { dialog->OnClickGemShopTab(); });
    dialog->coinShopTab = Tab(panel, "CoinTab", "コイン", 125, dialog, [dialog] { dialog->OnClickCoinShopTab(); });
    // The tabs stand above the balances, which stand above the list.
    dialog->gemText = Balance(panel, "GemBalance", "gem_mark", -125);
    dialog->coinText = Balance(panel, "CoinBalance", "coin_mark", 125);
    // The balances end at 170 + 48 = 218, so the list starts at 230. It ends at 820, and the
    // buttons at the bottom begin at 980 - 34 - 84 = 862. A change to one of these heights has to
    // keep the three bands apart.
    auto [scroll, content] = List(panel, 230, 590);
    dialog->scroll = scroll;
    dialog->scrollRoot = content;
    ClickButton(Pinned("BuyButton", panel, {0.5f, 0}, {250, 84}, {-135, 34}), "button_orange", "ジェム購入", 30, "",
                dialog, [dialog] { dialog->OnClickBuyButton(); });
    ClickButton(Pinned("CloseButton", panel, {0.5f, 0}, {250, 84}, {135, 34}), "button_blue", "閉じる", 30, "", dialog,
                [dialog] { dialog->OnClickCancel(); });
    dialog->GetGameObject()->SetActive(false);
    return dialog->GetGameObject();
}

Engine::GameObject* MakeInventoryDialog(Engine::Transform* parent) {
    auto [dialogPart, panel] = DialogRoot<InventoryDialog>("InventoryDialog", parent, {600, 980}, "プレゼントボックス");
    InventoryDialog* dialog = dialogPart;   // a plain variable: lambdas capture it
    // Two row templates, one for each tab: gifts still to be taken and gifts already received.
    // Both must be registered before this maker runs.
    dialog->InventoryNonRecievedButtonPrefab = Engine::Templates::Find(kInventoryNonRecievedButtonTemplate);
    dialog->InventoryRecievedButtonPrefab = Engine::Templates::Find(kInventoryRecievedButtonTemplate);
    dialog->nonRevievedTab =
        Tab(panel, "NonRecieveTab", "受け取り", -125, dialog, [dialog] { dialog->OnClickNonRecieveTab(); });
    dialog->recievedTab = Tab(panel, "RecievedTab", "履歴", 125, dialog, [dialog] { dialog->OnClickRecievedTab(); });
    // There are no balances here, so the list can start at 170, just under the tabs, and is 40
    // higher than the shop's.
    auto [scroll, content] = List(panel, 170, 630);
    dialog->scroll = scroll;
    dialog->scrollRoot = content;
    Engine::RectTransform* all = Pinned("AllAcceptButton", panel, {0.5f, 0}, {250, 84}, {-135, 34});
    ClickButton(all, "button_orange", "一括受け取り", 28, "", dialog, [dialog] { dialog->OnClickAllRecieve(); });
    // The observer is added to the object that already carries the button, and the dialog keeps
    // the observer rather than the button itself.
    dialog->allAcceptButton = all->GetGameObject()->AddComponent<ButtonObserver>();
    ClickButton(Pinned("CloseButton", panel, {0.5f, 0}, {250, 84}, {135, 34}), "button_blue", "閉じる", 30, "", dialog,
                [dialog] { dialog->OnClickCancel(); });
    dialog->GetGameObject()->SetActive(false);
    return dialog->GetGameObject();
}

Engine::GameObject* MakeLoginBonusDialog(Engine::Transform* parent) {
    auto [dialogPart, panel] = DialogRoot<LoginBonusDialog>("LoginBonusDialog", parent, {600, 680}, "ログインボーナス");
    LoginBonusDialog* dialog = dialogPart;   // a plain variable: lambdas capture it
    // Four days on the first line, three on the second, centred.
    constexpr Engine::Vector2 kDay{120, 150};
    for (int d = 0; d < 7; ++d) {
        const int line = d / 4;
        const int inLine = line == 0 ? 4 : 3;
        // Centres each line on the panel with a pitch of 134, a frame's 120 plus 14. On the first
        // line d = 0 gives (0 - 1.5) * 134 = -201 and d = 3 gives 201. On the second, d = 4 has d
        // % 4 = 0 and gives (0 - 1) * 134 = -134, and d = 6 gives 134. The offset from the top is
        // -110 for the first line and -110 - 170 = -280 for the second. Another number of days
        // needs new values for line and inLine.
        const float x = (static_cast<float>(d % 4) - (inLine - 1) / 2.0f) * (kDay.x + 14);
        Engine::RectTransform* day =
            Pinned("Day" + std::to_string(d), panel, {0.5f, 1}, kDay, {x, -110 - line * (kDay.y + 20)});
        ShopImage(day, "day_frame", true);
        Label(Pinned("Label", day, {0.5f, 1}, {kDay.x, 34}, {0, -6}), 22, kInk, Engine::TextAnchor::MiddleCenter,
              Engine::FontStyle::Bold)
            ->SetText(std::to_string(d + 1) + "日目");
        // Appended in day order, so index 0 is the picture of day 1 and index 6 that of day 7.
        dialog->loginBonusImageList.emplace_back(Thumbnail(day, "Thumbnail", {0.5f, 0}, 92, {0, 12}));
    }
    // The second line of days ends at 280 + 150 = 430, so the comment at 460 stands clear below
    // it. The text set here is a starting value; the dialog keeps the pointer and can replace it.
    Engine::Text* next = Label(Pinned("NextComment", panel, {0.5f, 1}, {520, 44}, {0, -460}), 24, kCommentInk,
                               Engine::TextAnchor::MiddleCenter);
    next->SetText("毎日ログインで受け取れます");
    dialog->nextComment = next;
    ClickButton(Pinned("CloseButton", panel, {0.5f, 0}, {250, 84}, {0, 34}), "button_blue", "閉じる", 30, "", dialog,
                [dialog] { dialog->OnClickClose(); });
    dialog->GetGameObject()->SetActive(false);
    return dialog->GetGameObject();
}

// One request each: the first sheet of a request loads inside the call, so
// the copies made right after have their pictures.
void LoadSheets() {
    for (const char* sheet : {kUiSpriteSheet, kShopSheet})
        Framework::Core::ResourceManager::Instance()->LoadSpriteSheets({sheet});
}

}  // namespace

// Row templates are registered ahead of the dialogs that look them up by name. The two inventory
// rows go through lambdas because a maker takes the parent alone, while MakeInventoryRow also
// needs to know which kind to build.
void RegisterShopTemplates() {
    Engine::Templates::Register(kShopItemButtonTemplate, MakeShopItemButton);
    Engine::Templates::Register(kShopConfirmDialogTemplate, MakeShopConfirmDialog);
    Engine::Templates::Register(kShopDialogTemplate, MakeShopDialog);
    Engine::Templates::Register(kInventoryNonRecievedButtonTemplate,
                                [](Engine::Transform* parent) { return MakeInventoryRow(parent, true); });
    Engine::Templates::Register(kInventoryRecievedButtonTemplate,
                                [](Engine::Transform* parent) { return MakeInventoryRow(parent, false); });
    Engine::Templates::Register(kInventoryDialogTemplate, MakeInventoryDialog);
    Engine::Templates::Register(kLoginBonusDialogTemplate, MakeLoginBonusDialog);
}

// The confirmation is a sibling made after the shop on the same canvas, so it draws over the shop
// when both are open. If the shop cannot be made, no confirmation is made either and the result is
// null.
ShopDialog* AddShopDialog(Engine::RectTransform* canvas) {
    LoadSheets();
    auto* shop = InstantiateTemplate<ShopDialog>(kShopDialogTemplate, canvas);
    if (shop) shop->shopConfirmDialog = InstantiateTemplate<ShopConfirmDialog>(kShopConfirmDialogTemplate, canvas);
    return shop;
}

// The sheets are loaded before the copy is made because the maker asks for its sprites while
// building. The result is passed on unchecked, so a caller should be ready for null.
InventoryDialog* AddInventoryDialog(Engine::RectTransform* canvas) {
    LoadSheets();
    return InstantiateTemplate<InventoryDialog>(kInventoryDialogTemplate, canvas);
}

// Follows the same order as the other Add functions: sheets first, then the copy, which comes back
// inactive until something opens it.
LoginBonusDialog* AddLoginBonusDialog(Engine::RectTransform* canvas) {
    LoadSheets();
    return InstantiateTemplate<LoginBonusDialog>(kLoginBonusDialogTemplate, canvas);
}

}  // namespace Client::Scenes
