/*
 * Runs the collection dialog as one set of routines shared by two lists, with a List value telling
 * them which one to work on. The first opening requests the sprite sheets and leaves the buttons
 * to a callback. A press goes through OnClickItem, which selects a bought item or asks a question
 * whose answer leads to Buy. Purchases and the tutorial's gift write inside a preference
 * transaction, move the frame with SelectFrame and let _UpdateCost recompute the looks from the
 * saved values. After a purchase, Update walks the counter to targetPoint.
 */
#include "Client/Game/Dialog/CollectionDialog.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "Client/Framework/Core/PlayerPrefsEx.h"
#include "Client/Framework/Core/ResourceManager.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/Localizations/LocalizeManager.h"
#include "Client/Framework/Pools/ObjectPool.h"
#include "Client/Framework/Scenes/SceneManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/GameConfig.h"
#include "Client/Game/Model/StageInfo.h"
#include "engine/prefs/pref_transaction.h"
#include "engine/resources/resources.h"

namespace Client::Game::Dialog {

using Framework::Core::PlayerPrefsEx;
using Framework::Localizations::LocalizeManager;
using Framework::UI::Dialog::DialogManager;
using Key = GameConfig::SaveKey;

namespace {

std::string KeyOf(Key key) { return std::string(GameConfig::Key(key)); }
int Points() { return PlayerPrefsEx::GetInt(KeyOf(Key::CurrentPoint), 0); }

// The sheet's path under folder, or "" (logged) when the master's name is not
// one plain path segment.
std::string SheetPath(const char* folder, const std::string& sheet, const char* what, int id) {
    if (Engine::Resources::IsSafeSegment(sheet)) return folder + sheet;
    Engine::Log::Error(fmt::format("CollectionDialog: the sheet name of {} {} is refused", what, id));
    return "";
}

// The whole text has to be one int: "120" gives 120, while "", "1,200" and a number too large for
// int give nothing. Checking end is what rejects "1,200", since from_chars stops at the comma and
// still reports success.
std::optional<int> ParseShown(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// What differs between the two lists.
struct CollectionDialog::List {
    bool cube;
    // buttons and frameId refer to the dialog's own members, so even a const List changes the
    // dialog when SelectFrame assigns frameId. costOf captures the dialog too, so a List must not
    // outlive it; build one where it is needed instead of storing it.
    std::vector<Engine::Ref<CubicItemButton>>& buttons;
    int& frameId;
    std::string boughtKey;    // + id
    std::string currentKey;   // the id in use
    const char* what;         // for log lines
    std::function<std::optional<int>(int id)> costOf;   // nothing: no record with that id

    bool Bought(int id) const { return PlayerPrefsEx::GetInt(boughtKey + std::to_string(id), 0) > 0; }
};

CollectionDialog::List CollectionDialog::Cubes() {
    // The values are matched to the fields of List by position, so a change in the field order has
    // to be made here and in Backgrounds() as well.
    return {true, buttonCubeList, currentCubeFrameId, KeyOf(Key::BuiedCubeItem), KeyOf(Key::CurrentCubeSheetIndex),
            "cube skin", [this](int id) -> std::optional<int> {
                for (const auto* m : cubeModelList)
                    if (m && m->id == id) return m->cost;
                return std::nullopt;
            }};
}

CollectionDialog::List CollectionDialog::Backgrounds() {
    return {false, buttonBgList, currentBgFrameId, KeyOf(Key::BuiedBgItem), KeyOf(Key::CurrentBackGroundIndex),
            "background", [this](int id) -> std::optional<int> {
                for (const auto* m : bgModelList)
                    if (m && m->id == id) return m->cost;
                return std::nullopt;
            }};
}

// ---- Opening and building ----------------------------------------------------

void CollectionDialog::Show(Action closed) {
    // The text and targetPoint get the same number, so a counter run still going from an earlier
    // purchase ends at the next Update instead of moving the new total.
    targetPoint = Points();
    if (totalPointText) totalPointText->SetText(std::to_string(targetPoint));
    _Initialize();
    AnimationDialog::Show(std::move(closed));
}

void CollectionDialog::_Initialize() {
    if (initalize) return;
    using namespace Model::Master;
    if (auto* cubes = Framework::Dao::MasterManager::Get<CubeItemMaster>()) cubeModelList = cubes->allList();
    if (auto* backgrounds = Framework::Dao::MasterManager::Get<BgItemMaster>()) bgModelList = backgrounds->allList();
    std::vector<std::string> sheets;
    for (const auto* m : cubeModelList)
        if (auto path = SheetPath(CubeSheetFolder, m->spriteSheetName, "cube skin", m->id); !path.empty())
            sheets.push_back(path);
    for (const auto* m : bgModelList)
        if (auto path = SheetPath(BgSheetFolder, m->spriteSheetName, "background", m->id); !path.empty())
            sheets.push_back(path);
    auto* resources = Framework::Core::ResourceManager::Instance();
    resources->LoadSpriteSheets(sheets);
    // Set as soon as the load is requested, so a second Show during loading does not request
    // another build. It does not mean that the buttons exist; built tells that.
    initalize = true;
    // The callback may come after the dialog is gone, so it holds a Ref and checks it before
    // building.
    Engine::Ref<CollectionDialog> self(this);
    resources->ResourcesLoaded([self] {
        if (CollectionDialog* dialog = self.Get()) dialog->BuildButtons();
    });
}

void CollectionDialog::BuildButtons() {
    auto* pool = Framework::Pools::ObjectPool::Instance();
    auto* resources = Framework::Core::ResourceManager::Instance();
    auto* texts = LocalizeManager::Instance();
    Engine::Ref<CollectionDialog> self(this);
    // One button: from the pool, under root, set, and answering presses.
    auto make = [&](const auto* m, const std::shared_ptr<const Engine::ObjectTemplate>& prefab, Engine::Transform* root,
                    const std::string& sheet, const std::string& sprite, const List& list, auto onPress) {
        // The record still gets its button; the negative cost keeps it at UnBuy in _UpdateCost and
        // leads to the "cannot" message in OnClickItem.
        if (m->cost < 0)
            Engine::Log::Error(fmt::format("CollectionDialog: {} {} has a negative cost; it is not sold", list.what, m->id));
        auto* button = pool->CreateGameObject<CubicItemButton>(prefab);
        if (!button) return;
        button->GetTransform()->SetParent(root, false);
        button->InitializeTransform();
        button->Set(m->id, sheet.empty() ? nullptr : resources->GetSprite(sheet, sprite), texts->GetText(m->name), m->cost,
                    m->color);
        // A first look only: _UpdateCost runs once both lists are filled and raises the affordable
        // items to Buiable.
        button->SetState(list.Bought(m->id) ? ButtonState::Buied : ButtonState::UnBuy);
        // onPress is a member function pointer, which lets one lambda serve both lists. The button
        // comes from the pool and may outlive the dialog, hence the check of self at each press.
        button->onSelected = [self, onPress](int id) {
            if (CollectionDialog* dialog = self.Get()) (dialog->*onPress)(id);
        };
        list.buttons.emplace_back(button);
    };
    const List cubes = Cubes();
    for (const auto* m : cubeModelList) {
        const std::string sheet = SheetPath(CubeSheetFolder, m->spriteSheetName, "cube skin", m->id);
        make(m, CubicItemButtonPrefab, scrollCubeRoot.Get(), sheet, CubeName, cubes, &CollectionDialog::_OnClickCubeButtons);
    }
    const List backgrounds = Backgrounds();
    for (const auto* m : bgModelList) {
        const std::string sheet = SheetPath(BgSheetFolder, m->spriteSheetName, "background", m->id);
        make(m, BgItemButtonPrefab, scrollBgRoot.Get(), sheet, m->spriteSheetName, backgrounds,
             &CollectionDialog::_OnClickBgButtons);
    }
    built = true;
    _UpdateCost();
    // With nothing saved, id 0 is taken, and this call also stores it as the id in use. It has to
    // follow the creation of the buttons, because SelectFrame can light only a button that is
    // already in the list.
    _SelectCubeFrame(PlayerPrefsEx::GetInt(cubes.currentKey, 0));
    _SelectBgFrame(PlayerPrefsEx::GetInt(backgrounds.currentKey, 0));
    _SetToggle(true);
    if (cubeButton) cubeButton->Toggle(true);
}

// ---- Tabs and looks ----------------------------------------------------------

void CollectionDialog::_SetToggle(bool cube) {
    if (scrollCubeView) scrollCubeView->SetActive(cube);
    if (scrollBgView) scrollBgView->SetActive(!cube);
    // Each press of a tab flips its toggle: the chosen one keeps its pressed look.
    if (auto* chosen = (cube ? cubeButton : bgButton).Get()) chosen->Toggle(true);
    if (auto* other = (cube ? bgButton : cubeButton).Get()) other->Toggle(false);
}

void CollectionDialog::_UpdateCost() {
    const int points = Points();
    // Buttons and records are paired by position in their lists.
    auto update = [points](const List& list, const auto& models) {
        for (std::size_t i = 0; i < list.buttons.size() && i < models.size(); ++i) {
            CubicItemButton* button = list.buttons[i].Get();
            if (!button || !models[i]) continue;
            const int cost = models[i]->cost;
            // Bought is tested first, so an owned item keeps its look however few points are left.
            // For the rest, with 50 points a cost of 50 gives Buiable, and costs of 51 or -1 give
            // UnBuy.
            if (list.Bought(models[i]->id)) button->SetState(ButtonState::Buied);
            else button->SetState(cost >= 0 && points >= cost ? ButtonState::Buiable : ButtonState::UnBuy);
        }
    };
    update(Cubes(), cubeModelList);
    update(Backgrounds(), bgModelList);
}

// ---- Frames ------------------------------------------------------------------

CollectionDialog::CubicItemButton* CollectionDialog::_GetCubeItemButton(int id) const {
    for (const auto& b : buttonCubeList)
        if (b && b->id == id) return b.Get();
    return nullptr;
}

CollectionDialog::CubicItemButton* CollectionDialog::_GetBgItemButton(int id) const {
    for (const auto& b : buttonBgList)
        if (b && b->id == id) return b.Get();
    return nullptr;
}

// Moves the lit frame of one list to id. With save false only the screen and frameId change, which
// the failure paths use to go back without writing a preference.
void CollectionDialog::SelectFrame(const List& list, int id, bool save) {
    auto find = [&list](int wanted) -> CubicItemButton* {
        for (const auto& b : list.buttons)
            if (b && b->id == wanted) return b.Get();
        return nullptr;
    };
    // The old frame goes out before the new one is lit, so selecting the item already in use
    // leaves it lit. The starting frameId of -1 normally matches no button, and then nothing is
    // switched off.
    if (CubicItemButton* lit = find(list.frameId)) lit->FrameActive(false);
    CubicItemButton* button = find(id);
    Engine::Log::Info("id:" + std::to_string(id) + " / buton:" + (button ? button->GetGameObject()->Name() : "null"));
    if (button) button->FrameActive(true);
    // Recorded even when no button has this id. A selection saved before the lists are built is
    // thus kept, and BuildButtons lights it later from the saved value.
    list.frameId = id;
    if (save) PlayerPrefsEx::SetInt(list.currentKey, id, true);
}

void CollectionDialog::_SelectCubeFrame(int id) { SelectFrame(Cubes(), id, true); }
void CollectionDialog::_SelectBgFrame(int id) { SelectFrame(Backgrounds(), id, true); }

// ---- Buying ------------------------------------------------------------------

void CollectionDialog::ShowCannot() {
    DialogManager::Instance()->ShowOkDialog("", LocalizeManager::Instance()->GetText("STAGE_SELECT_COLLECT_CANNOT"), nullptr);
}

void CollectionDialog::_OnClickCubeButtons(int id) { OnClickItem(Cubes(), id); }
void CollectionDialog::_OnClickBgButtons(int id) { OnClickItem(Backgrounds(), id); }

// Decides what a press means. Ownership comes before the cost, so a bought item can be selected
// whatever its price or the points left.
void CollectionDialog::OnClickItem(const List& list, int id) {
    if (DialogManager::Instance()->IsActive()) return;
    if (list.Bought(id)) {
        SelectFrame(list, id, true);
        return;
    }
    const auto cost = list.costOf(id);
    if (!cost) {
        Engine::Log::Error(fmt::format("CollectionDialog: no {} with id {}; the press is ignored", list.what, id));
        return;
    }
    // Having exactly the cost is enough: 100 points and a cost of 100 lead to the question, 99
    // points to the message.
    if (*cost < 0 || Points() < *cost) {
        ShowCannot();
        return;
    }
    Engine::Ref<CollectionDialog> self(this);
    // The lambda keeps only the list's kind and the id. The List passed in is a temporary of the
    // click handler and is gone when the answer comes, so it is made again from the live dialog,
    // and the cost is looked up again with it.
    DialogManager::Instance()->ShowYesNoDialog(
        "", LocalizeManager::Instance()->GetText("STAGE_SELECT_COLLECT_DIALOG_BUY", *cost), [self, cube = list.cube, id](int result) {
            CollectionDialog* dialog = self.Get();
            if (!dialog || result != 1) return;
            const List answered = cube ? dialog->Cubes() : dialog->Backgrounds();
            if (const auto now = answered.costOf(id)) dialog->Buy(answered, id, *now);
        });
}

void CollectionDialog::Buy(const List& list, int id, int cost) {
    // Between the question and the answer the points or the item may have changed.
    if (list.Bought(id) || cost < 0 || Points() < cost) {
        ShowCannot();
        return;
    }
    // Must be read before SelectFrame, which overwrites frameId through the reference in list.
    const int litBefore = list.frameId;
    // Opened before the first write, so that the bought flag, the selection and the points are
    // committed together and no item is paid for without being owned.
    Engine::PrefTransaction purchase;
    PlayerPrefsEx::SetInt(list.boughtKey + std::to_string(id), 1, true);
    SelectFrame(list, id, true);
    PlayerPrefsEx::AddInt(KeyOf(Key::CurrentPoint), -cost, true);
    if (!purchase.Commit()) {
        Engine::Log::Error(fmt::format("CollectionDialog: the purchase of {} {} was not saved", list.what, id));
        // The frame has already moved on screen, so it is put back by hand; save is false because
        // the failed purchase must not be followed by a new write of the selection.
        SelectFrame(list, litBefore, false);
        _UpdateCost();
        return;
    }
    // Points() now gives the lowered total while the text still shows the old one, and that
    // difference is what Update runs down. With 120 points and a cost of 30, targetPoint becomes
    // 90.
    step = Step::BuyAnimation;
    targetPoint = Points();
    _UpdateCost();
    DialogManager::Instance()->ShowOkDialog(
        "", LocalizeManager::Instance()->GetText("STAGE_SELECT_COLLECT_DIALOG_BUY_RESULT"), nullptr);
}

// Runs the shown total one point a frame towards targetPoint.
void CollectionDialog::Update() {
    if (step != Step::BuyAnimation) return;
    if (!totalPointText) {
        step = Step::Idle;
        return;
    }
    const auto shown = ParseShown(totalPointText->GetText());
    // A text that is not a number cannot be counted from, so it is replaced by targetPoint at
    // once. Otherwise 120 to 90 takes 30 frames, and the next one finds them equal and goes to
    // Idle.
    if (!shown || *shown == targetPoint) {
        if (!shown) totalPointText->SetText(std::to_string(targetPoint));
        step = Step::Idle;
        return;
    }
    totalPointText->SetText(std::to_string(*shown > targetPoint ? *shown - 1 : *shown + 1));
}

// ---- The tutorial --------------------------------------------------------------

void CollectionDialog::TutorialBuy() {
    // Also works before the buttons exist: SelectFrame then finds none to light but still saves id
    // 2. The points do not change, so no counter run is started.
    const List cubes = Cubes();
    const int litBefore = cubes.frameId;
    Engine::PrefTransaction gift;
    PlayerPrefsEx::SetInt(cubes.boughtKey + "2", 1, true);
    SelectFrame(cubes, 2, true);
    if (!gift.Commit()) {
        Engine::Log::Error("CollectionDialog: the tutorial's skin was not saved");
        SelectFrame(cubes, litBefore, false);
    }
    _UpdateCost();
}

void CollectionDialog::TutorialLoadScene() {
    auto* stages = Model::StageInfo::Instance();
    stages->SetCurrentStage(stages->GetForwordStage());
    const std::string interval = KeyOf(Key::MovieInterval);
    // The test keeps the stored value from going below 0: 3 becomes 2, and 0 stays 0.
    if (PlayerPrefsEx::GetInt(interval, 0) > 0) PlayerPrefsEx::AddInt(interval, -1, true);
    Framework::Scenes::SceneManager::Instance()->Load(TutorialScene, 0.25f, "ColorFadeTransition");
}

}  // namespace Client::Game::Dialog
