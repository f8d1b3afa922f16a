/*
 * Builds the collection dialog and the item buttons of its two lists in code, and offers them as
 * templates. The builders lay out the widgets and store references to them in the fields of
 * CollectionDialog or CubicItemButton, which get their taps through listeners added here. The
 * dialog looks up the two item templates by name while it is being made, so they have to be
 * registered by then.
 */
#include "Client/Scenes/Collection.h"

#include "Client/Framework/Observers/UI/ToggleObserver.h"
#include "Client/Game/Containers/UI/CubicItemButton.h"
#include "Client/Game/Dialog/CollectionDialog.h"
#include "Client/Scenes/MetaUi.h"
#include "Client/Scenes/Scenes.h"
#include "Client/Scenes/StandardDialogs.h"

namespace Client::Scenes {

using Framework::Observerss::UI::ToggleObserver;
using Game::Containers::UI::CubicItemButton;
using Game::Dialog::CollectionDialog;

namespace {

constexpr Engine::Vector2 kPanelSize{600, 980};
// Three of these side by side take 510 of a list's 564 width, which leaves 54 for the gaps and
// edges; a wider item needs a wider list or fewer columns.
constexpr Engine::Vector2 kItemSize{170, 210};
constexpr Engine::Vector2 kTabSize{250, 64};
constexpr Engine::FontStyle kBold = Engine::FontStyle::Bold;

// Makes both kinds of item button, which differ only in name and picture size. Picture, name and
// cost start without content, and the fields set here are how CubicItemButton reaches them.
Engine::GameObject* MakeItemButton(const char* name, Engine::Transform* parent, float pictureSize) {
    Engine::RectTransform* root = Pinned(name, parent, {0.5f, 0.5f}, kItemSize);
    Engine::GameObject* go = root->GetGameObject();
    Engine::Image* plate = SlicedImage(go, "cell");
    auto* onButton = go->AddComponent<Engine::Button>();
    onButton->SetTargetGraphic(plate);
    auto* button = go->AddComponent<CubicItemButton>();
    button->onButton = onButton;

    Engine::RectTransform* frame = Stretched("Frame", root);
    // On a stretched rect this is added to the parent's size, so the frame is 184 x 224 and shows
    // 7 beyond each edge of the plate.
    frame->SetSizeDelta({14, 14});
    auto* lit = frame->GetGameObject()->AddComponent<Engine::Image>();
    lit->SetSprite(MetaSprite("frame_lit"));
    lit->SetType(Engine::Image::Type::Sliced);
    // Keeps the tap area to the plate, though the frame is larger and drawn over it.
    lit->SetRaycastTarget(false);
    frame->GetGameObject()->SetActive(false);
    button->frame = frame->GetGameObject();

    // The picture begins 14 below the top edge, so at size 112 it ends at 126, just above the name
    // at 130. A size over 116 would run into the name.
    button->itemImage = Picture(Pinned("Picture", root, {0.5f, 1}, {pictureSize, pictureSize}, {0, -14}), nullptr);
    button->itemNameText = Label(Pinned("Name", root, {0.5f, 1}, {160, 30}, {0, -130}), 24, kInk,
                                 Engine::TextAnchor::MiddleCenter, kBold);
    // Icon and number are placed around the centre line as a pair: the icon covers -49 to -19, the
    // number -12 to 78, inside the plate's half width of 85.
    button->costImage = Picture(Pinned("CostIcon", root, {0.5f, 0}, {30, 30}, {-34, 16}), MetaSprite("point"));
    Engine::RectTransform* cost = Pinned("CostText", root, {0.5f, 0}, {90, 34}, {33, 14});
    button->costText = Label(cost, 26, kInk, Engine::TextAnchor::MiddleLeft, kBold);
    onButton->onClick.AddListener(button, [button] { button->OnButtonClicked(); });
    return go;
}

// These two fix the name and the picture size, so that each has the parent-only signature that
// Register is given.
Engine::GameObject* MakeCubicItemButton(Engine::Transform* parent) { return MakeItemButton("CubicItemButton", parent, 110); }
Engine::GameObject* MakeBgItemButton(Engine::Transform* parent) { return MakeItemButton("BgItemButton", parent, 112); }

// Makes one tab and gives its ToggleObserver the two looks to switch between. At x -130 and 130
// the 250-wide tabs leave 10 between them.
ToggleObserver* Tab(const char* name, Engine::RectTransform* panel, float x, const char* key, const char* sceneText) {
    Engine::RectTransform* rect = Pinned(name, panel, {0.5f, 1}, kTabSize, {x, -150});
    TextButton(rect, "button_blue", key, sceneText, 28);
    auto* toggle = rect->GetGameObject()->AddComponent<ToggleObserver>();
    toggle->normalButtonSprite = UiSprite("button_blue");
    toggle->pressButtonSprite = UiSprite("button_orange");
    // Relies on TextButton having made a child named "Text"; it has to run first.
    toggle->upperText = rect->Find("Text")->GetGameObject()->GetComponent<Engine::Text>();
    return toggle;
}

// One list view below the tabs; its content is the buttons' parent.
Engine::RectTransform* ListView(const char* name, Engine::RectTransform* panel, Engine::Ref<Engine::ScrollRect>& scroll,
                                Engine::Ref<Engine::GameObject>& view) {
    // Top at 228 clears the tabs, which end at 150 + 64 = 214. The list ends at 858 and leaves the
    // last 122 of the panel to the close button.
    Engine::RectTransform* rect = Pinned(name, panel, {0.5f, 1}, {564, 630}, {0, -228});
    const ScrollList list = MakeScrollList(rect, kItemSize, 3, {12, 12});
    // The scroll and view references are the dialog's own fields, filled in here; only the content
    // is returned.
    scroll = list.scroll;
    view = rect->GetGameObject();
    return list.content;
}

Engine::GameObject* MakeCollectionDialog(Engine::Transform* parent) {
    const DialogFrame frame = NewDialogFrame("CollectionDialog", parent, kPanelSize, false);
    auto* dialog = frame.root->AddComponent<CollectionDialog>();
    dialog->animation = frame.observer;
    Engine::RectTransform* panel = frame.panel;

    LocalisedLabel(Pinned("Title", panel, {0.5f, 1}, {460, 44}, {0, -28}), "STAGE_SELECT_COLLECT_TITLE", "コレクション",
                   34, kInk);

    Engine::RectTransform* points = Pinned("Points", panel, {0.5f, 1}, {200, 48}, {0, -84});
    Picture(Pinned("PointIcon", points, {0, 0.5f}, {40, 40}), MetaSprite("point"))->SetColor(kInk);
    // Begins 10 after the 40-wide icon and fills the rest of the 200-wide counter.
    dialog->totalPointText =
        Label(Pinned("TotalPoint", points, {0, 0.5f}, {150, 48}, {50, 0}), 36, kInk, Engine::TextAnchor::MiddleLeft, kBold);

    dialog->cubeButton = Tab("CubeTab", panel, -130, "STAGE_SELECT_COLLECT_TAB_CUBE", "キューブ");
    dialog->bgButton = Tab("BgTab", panel, 130, "STAGE_SELECT_COLLECT_TAB_BG", "背景");
    // Tab returns the observer, so the Button that TextButton put on the same object is fetched
    // from there.
    dialog->cubeButton->GetGameObject()->GetComponent<Engine::Button>()->onClick.AddListener(
        dialog, [dialog] { dialog->OnClickCubeButton(); });
    dialog->bgButton->GetGameObject()->GetComponent<Engine::Button>()->onClick.AddListener(
        dialog, [dialog] { dialog->OnClickBgButton(); });

    dialog->scrollCubeRoot = ListView("CubeView", panel, dialog->scrollCube, dialog->scrollCubeView);
    dialog->scrollBgRoot = ListView("BgView", panel, dialog->scrollBg, dialog->scrollBgView);
    // Both lists lie in the same place, so only one may show; a new dialog starts with the cubes.
    dialog->scrollBgView->SetActive(false);
    dialog->CubicItemButtonPrefab = Engine::Templates::Find(kCubicItemButtonTemplate);
    dialog->BgItemButtonPrefab = Engine::Templates::Find(kBgItemButtonTemplate);

    auto* close = PanelButton("CloseButton", panel, 0, "button_blue", "UI_MENU_CLOSE", "閉じる");
    close->onClick.AddListener(dialog, [dialog] { dialog->OnClickCancel(); });
    // Switched off last, when the widgets and listeners are all in place.
    frame.root->SetActive(false);
    return frame.root;
}

}  // namespace

void RegisterCollectionDialogTemplates() {
    Engine::Templates::Register(kCollectionDialogTemplate, MakeCollectionDialog);
    Engine::Templates::Register(kCubicItemButtonTemplate, MakeCubicItemButton);
    Engine::Templates::Register(kBgItemButtonTemplate, MakeBgItemButton);
}

}  // namespace Client::Scenes
