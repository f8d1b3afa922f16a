#pragma once
// The purchase dialog: one row per product it is given, each showing the
// pack's localised name and description and the store's price.
//
// SetProducts(products, onCompleted): the first call keeps the list, marks
// the dialog initialised and, once the resource manager has nothing pending,
// builds the rows (CreateButtonList) and runs onCompleted; every later call
// only runs onCompleted at once (the first list and its rows stay).
//
// CreateButtonList: the product at position i (skipped ones count) gets no
// row when it is owned (`has`) or when buyableCount is above 0 and
// buyedCount has reached it, nor (logged) when the scene's purchase
// controller has no pack of its key. Otherwise it takes a pooled copy of
// PurchaseFirstButtonPrefab when its prefabName is that template's name,
// else of PurchaseButtonPrefab, named "PurchaseButton" + i, placed under
// scrollRoot below the rows before it (rowSpacing apart; scrollRoot's height
// follows them). Then it accepts taps (isActive).
//
// Show(onSelected, onCancel) opens the dialog and accepts taps. A row's tap
// closes it and runs onSelected(key) at once; the cancel closes it and runs
// onCancel once the close has ended. The first tap of a Show wins: later
// ones (a second row, or the cancel, during the close) do nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "Client/Framework/Purchases/ProductData.h"
#include "engine/core/object_template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Client::Game::Dialog {

class PurchaseDialog : public Framework::Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(PurchaseDialog, "Client.Game.Dialog.PurchaseDialog")

public:
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;
    using TextAction = std::function<void(const std::string&)>;

    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::RectTransform> scrollRoot;   // parent of the rows
    Template PurchaseButtonPrefab;
    Template PurchaseFirstButtonPrefab;
    float rowSpacing = 12;

    std::vector<Framework::Purchases::ProductData> buttonList;
    bool isActive = false;     // accepts row and cancel taps
    bool initalize = false;    // rows built or on their way
    TextAction onSelected = [](const std::string&) {};
    Action onCancel = [] {};

    void SetProducts(std::vector<Framework::Purchases::ProductData> products, Action onCompleted);
    void CreateButtonList();
    using AnimationDialog::Show;
    void Show(TextAction selected, Action cancel);
    void OnClickCancel();
    void OnClickButtons(const std::string& key);

    // A template's name: the last part of its path.
    static std::string TemplateName(const Template& prefab);
};

}  // namespace Client::Game::Dialog
