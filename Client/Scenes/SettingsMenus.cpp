/*
 * Builds the settings menus as templates: a stage-select panel, a scene menu, a menu dialog with
 * its list button, and two password dialogs. Each maker lays out the widgets, hands their pointers
 * to the menu or dialog component through public fields, and routes the clicks back to that
 * component's methods. For the two menus the number passed to OnClick is also the label's index in
 * buttonList, so layout and handler must agree on the numbering. No sprite sheet is loaded here,
 * so the UI sheet must be loaded before copies are made.
 */
#include "Client/Scenes/SettingsMenus.h"

#include <string>

#include "Client/Game/Containers/Dialog/DeviceChangeDialogs.h"
#include "Client/Game/Containers/Dialog/MenuDialog.h"
#include "Client/Game/Containers/MenuContainer.h"
#include "Client/Game/Containers/UI/StageSelectMenuContainer.h"
#include "Client/Scenes/MetaUi.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"

namespace Client::Scenes {

namespace {

using Game::Containers::Dialog::DeviceChangeInputPasswordDialog;
using Game::Containers::Dialog::DeviceChangeShowPasswordDialog;
using Game::Containers::Dialog::MenuDialog;
using Game::Containers::UI::StageSelectMenuContainer;
using ButtonType = StageSelectMenuContainer::ButtonType;

constexpr Engine::Vector2 kMenuButtonSize{440, 66};
// With buttons 66 high, a step of 76 leaves a gap of 10 between rows.
constexpr float kMenuButtonStep = 76;

// Expects the button to have a child named "Text" that carries a Text component; the chain is
// dereferenced without checks. The menus keep these labels so that they can rewrite them later.
Engine::Text* ButtonLabel(Engine::Button* button) {
    return button->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Engine::Text>();
}

// ---- The stage-select panel ----------------------------------------------------

Engine::GameObject* MakeStageSelectMenu(Engine::Transform* parent) {
    // The component sits on the holder, which stays active, so it goes on working while its panel
    // under "Root" is hidden.
    Engine::RectTransform* holder = Stretched("StageSelectMenu", parent);
    auto* menu = holder->GetGameObject()->AddComponent<StageSelectMenuContainer>();

    Engine::RectTransform* reportRect = Pinned("ReportText", holder, {0.5f, 0}, {420, 56}, {0, 24});
    // This button hangs on the holder and not on "Root", so hiding the panel does not hide it. It
    // sends the same type as the panel's own report button, and both end in the same handler.
    TextButton(reportRect, "button_blue", "STAGE_SELECT_MENU_REPORT_BUTTON", "不具合報告はこちら", 24)
        ->onClick.AddListener(menu, [menu] { menu->OnClick(ButtonType::Report); });
    // Despite the name, this is the whole button object, plate and label together, so switching it
    // removes the tap target as well.
    menu->reportText = reportRect->GetGameObject();

    Engine::RectTransform* root = Stretched("Root", holder);
    menu->root = root->GetGameObject();
    Engine::RectTransform* panel = CoverWithPanel(root, {560, 920});
    LocalisedLabel(Pinned("Title", panel, {0.5f, 1}, {460, 44}, {0, -28}), "STAGE_SELECT_MENU_TITLE", "設定", 34, kInk);
    menu->totalInfectCountText = Label(Pinned("TotalInfectCount", panel, {0.5f, 1}, {460, 34}, {0, -82}), 24, kInk);

    // One row of the column. A null key goes with an empty scene text and marks a label that the
    // menu fills in itself.
    struct Entry {
        ButtonType type;
        const char* sprite;
        const char* key;   // the fixed labels; the switches write their own
        const char* sceneText;
    };
    // The order here is the order on screen from top to bottom. It need not follow the enum's
    // numbers, because the object name, the click argument and the list index are taken from the
    // type and not from the row.
    const Entry entries[] = {
        {ButtonType::GoToTitle, "button_blue", "STAGE_SELECT_MENU_GOTO_TITLE", "タイトルへ"},
        {ButtonType::BGM, "button_green", nullptr, ""},
        {ButtonType::SE, "button_green", nullptr, ""},
        {ButtonType::ReplayMode, "button_green", nullptr, ""},
        {ButtonType::Blood, "button_green", nullptr, ""},
        {ButtonType::Vibration, "button_green", nullptr, ""},
        {ButtonType::InputType, "button_green", nullptr, ""},
        {ButtonType::Report, "button_blue", "STAGE_SELECT_MENU_REPORT", "不具合を報告"},
        {ButtonType::Review, "button_blue", "STAGE_SELECT_MENU_REVIEW", "レビューする"},
        {ButtonType::Cancel, "button_orange", "STAGE_SELECT_MENU_CANCEL", "閉じる"},
    };
    // The list is indexed by type number and ends at InputType's. The loop writes at the number of
    // each entry, so no entry may have a type numbered above InputType.
    menu->buttonList.resize(static_cast<std::size_t>(ButtonType::InputType) + 1);
    // Offsets run downwards from the panel's top: the first row is at -150, the second at -226 and
    // the tenth at -150 - 9 * 76 = -834, in a panel 920 high. An eleventh would start at -910 and
    // run out of the panel.
    float y = -150;
    for (const Entry& entry : entries) {
        const int type = static_cast<int>(entry.type);
        Engine::RectTransform* rect = Pinned("Button" + std::to_string(type), panel, {0.5f, 1}, kMenuButtonSize, {0, y});
        Engine::Button* button = TextButton(rect, entry.sprite, entry.key, entry.sceneText, 28);
        // type is captured by value, so each button keeps its own number after the loop moves on.
        button->onClick.AddListener(menu, [menu, type] { menu->OnClick(type); });
        menu->buttonList[type] = ButtonLabel(button);
        y -= kMenuButtonStep;
    }
    // Hidden only after the column is complete; the report button outside "Root" stays visible.
    root->GetGameObject()->SetActive(false);
    return holder->GetGameObject();
}

// ---- The scene menu --------------------------------------------------------------

Engine::GameObject* MakeMenuContainer(Engine::Transform* parent) {
    // As in the stage-select menu, the component and the opener live on the holder, outside
    // "MenuRoot", so the opener does not depend on whether the panel is shown.
    Engine::RectTransform* holder = Stretched("MenuContainer", parent);
    auto* menu = holder->GetGameObject()->AddComponent<MenuContainer>();

    Engine::RectTransform* opener = Pinned("MenuButton", holder, {1, 1}, {150, 64}, {-20, -20});
    TextButton(opener, "button_blue", "UI_MENU_TITLE", "メニュー", 26)
        ->onClick.AddListener(menu, [menu] { menu->OnMenuButton(); });

    Engine::RectTransform* root = Stretched("MenuRoot", holder);
    menu->menuRoot = root->GetGameObject();
    Engine::RectTransform* panel = CoverWithPanel(root, {520, 640});
    LocalisedLabel(Pinned("Title", panel, {0.5f, 1}, {460, 44}, {0, -28}), "UI_MENU_TITLE", "メニュー", 34, kInk);
    struct Entry {
        const char* sprite;
        const char* key;
        const char* sceneText;
    };
    // The index in this table is the number OnClick receives, while rows gives the place on
    // screen. Index 2 is placed at -100, the top, index 0 at -396, and index 1 at -472, the
    // bottom. Moving a button means changing rows; reordering this table would change what the
    // buttons do. The step of 144 between -252 and -396, against 76 elsewhere, sets the last two
    // apart.
    const Entry entries[] = {
        {"button_orange", "UI_MENU_DELETE_ALL", "データを消す"},
        {"button_blue", "UI_MENU_CLOSE", "閉じる"},
        {"button_green", nullptr, ""},
        {"button_green", nullptr, ""},
        {"button_green", nullptr, ""},
    };
    // Shown top to bottom: sound, vibration, language, delete all, close.
    const float rows[] = {-396, -472, -100, -176, -252};
    for (int i = 0; i < 5; ++i) {
        Engine::RectTransform* rect = Pinned("Button" + std::to_string(i), panel, {0.5f, 1}, kMenuButtonSize, {0, rows[i]});
        Engine::Button* button = TextButton(rect, entries[i].sprite, entries[i].key, entries[i].sceneText, 28);
        button->onClick.AddListener(menu, [menu, i] { menu->OnClick(i); });
        // Appended in loop order, so buttonList[i] is the label of the button that calls
        // OnClick(i).
        menu->buttonList.emplace_back(ButtonLabel(button));
    }
    menu->versionText = Label(Pinned("Version", panel, {0.5f, 0}, {460, 30}, {0, 40}), 22, kInk);
    return holder->GetGameObject();
}

// ---- The menu dialog -------------------------------------------------------------

Engine::GameObject* MakeMenuButton(Engine::Transform* parent) {
    // No Button component is added, so a copy does nothing when pressed until its owner attaches a
    // trigger. The label is left empty for the owner to fill.
    Engine::RectTransform* rect = Pinned("MenuButton", parent, {0.5f, 0.5f}, {440, 80});
    // A plate that takes the pointer; the dialog adds the pointer-down trigger.
    SlicedImage(rect->GetGameObject(), "button_green");
    Engine::RectTransform* label = Stretched("Text", rect);
    label->SetAnchoredPosition({0, 3});
    Label(label, 30, Engine::Color::White, Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold);
    return rect->GetGameObject();
}

Engine::GameObject* MakeMenuDialog(Engine::Transform* parent) {
    const DialogFrame frame = NewDialogFrame("MenuDialog", parent, {540, 760}, false);
    auto* dialog = frame.root->AddComponent<MenuDialog>();
    dialog->animation = frame.observer;
    Engine::RectTransform* panel = frame.panel;
    LocalisedLabel(Pinned("Title", panel, {0.5f, 1}, {460, 44}, {0, -28}), "UI_MENU_TITLE", "メニュー", 34, kInk);
    Engine::RectTransform* view = Pinned("Scroll", panel, {0.5f, 1}, {460, 460}, {0, -90});
    // The 440 x 80 cell equals the size MakeMenuButton gives its plate; change the two together.
    const ScrollList list = MakeScrollList(view, {440, 80}, 1, {0, 12});
    dialog->scroll = list.scroll;
    dialog->scrollRoot = list.content;
    // Looked up by name while the dialog is built, so the button template has to be registered
    // before this maker runs.
    dialog->menuButtonPrefab = Engine::Templates::Find(kMenuButtonTemplate);
    dialog->userIdText = Label(Pinned("UserId", panel, {0.5f, 0}, {460, 30}, {0, 150}), 22, kInk);
    dialog->versionText = Label(Pinned("Version", panel, {0.5f, 0}, {460, 30}, {0, 118}), 22, kInk);
    PanelButton("CloseButton", panel, 0, "button_blue", "UI_MENU_CLOSE", "閉じる")
        ->onClick.AddListener(dialog, [dialog] { dialog->OnClickClose(); });
    frame.root->SetActive(false);
    return frame.root;
}

// ---- The password dialogs ---------------------------------------------------------

Engine::GameObject* MakeShowPasswordDialog(Engine::Transform* parent) {
    // The cast down from the builder's type holds because the factory lambda adds exactly a
    // DeviceChangeShowPasswordDialog. Changing the type in the lambda means changing the cast too.
    auto* dialog = static_cast<DeviceChangeShowPasswordDialog*>(BuildOkDialog(
        "DeviceChangeShowPasswordDialog", parent,
        [](Engine::GameObject* go) -> Framework::UI::Dialog::TextDialog* { return go->AddComponent<DeviceChangeShowPasswordDialog>(); }));
    Engine::RectTransform* panel = dialog->dialog.Get();
    // The message moves up to make room for the password above the button.
    auto* message = dialog->messageText->GetGameObject()->GetTransformAs<Engine::RectTransform>();
    // The old position is read before the move because the password is placed by it. With an old y
    // of 150 the message goes to 220 and the password to 155; its 60-high label fits in the 70
    // that the move opens. The 70 added to buttonHeight belongs to the same shift, so the three
    // values change together.
    const Engine::Vector2 at = message->AnchoredPosition();
    message->SetAnchoredPosition({at.x, at.y + 70});
    dialog->buttonHeight += 70;
    dialog->passwordText = Label(Pinned("Password", panel, {0.5f, 0}, {460, 60}, {0, at.y + 5}), 44, kInk,
                                 Engine::TextAnchor::MiddleCenter, Engine::FontStyle::Bold);
    // Title and message get their texts by key. The password label gets no key, since its text is
    // a value and not a translation.
    dialog->titleText->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(
        "DEVICE_CHANGE_SHOW_PASSWORD_TITLE");
    dialog->messageText->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(
        "DEVICE_CHANGE_SHOW_PASSWORD_TEXT");
    return dialog->GetGameObject();
}

// No cast is needed here: the extra work touches titleText alone, which the base input dialog
// already has.
Engine::GameObject* MakeInputPasswordDialog(Engine::Transform* parent) {
    auto* dialog = BuildInputDialog("DeviceChangeInputPasswordDialog", parent,
                                    [](Engine::GameObject* go) -> Framework::UI::Dialog::InputTextDialog* {
                                        return go->AddComponent<DeviceChangeInputPasswordDialog>();
                                    });
    dialog->titleText->GetGameObject()->AddComponent<Framework::Localizations::LocalizeObserver>()->SetLocalizeKey(
        "DEVICE_CHANGE_INPUT_PASSWORD_TITLE");
    return dialog->GetGameObject();
}

}  // namespace

// The menu button is registered ahead of the menu dialog, whose maker looks it up by name.
void RegisterSettingsMenuTemplates() {
    Engine::Templates::Register(kStageSelectMenuTemplate, MakeStageSelectMenu);
    Engine::Templates::Register(kMenuContainerTemplate, MakeMenuContainer);
    Engine::Templates::Register(kMenuButtonTemplate, MakeMenuButton);
    Engine::Templates::Register(kMenuDialogTemplate, MakeMenuDialog);
    Engine::Templates::Register(kDeviceChangeShowPasswordTemplate, MakeShowPasswordDialog);
    Engine::Templates::Register(kDeviceChangeInputPasswordTemplate, MakeInputPasswordDialog);
}

}  // namespace Client::Scenes
