#pragma once
// The gift box: the pending gifts (NonRecieve) and the history of received
// ones (Recieved), one tab each, oldest first.
//
// Rows are pooled copies of the tab's template under scrollRoot, named
// "InventoryButton" + i. A pending row shows "あと{n}日" for a gift with a
// period of n > 0 days; a history row its receipt time. allAcceptButton shows
// on the pending tab while it has rows.
//
// A pending row's tap asks "受取確認"; Yes receives it. One that cannot be
// received (ItemInventory::Recieve false) shows "受取できません" /
// "{name}を受け取れませんでした" instead of the completion. The all-receive
// button asks "全受取"; when any gift stays pending the message is
// "一部のアイテムを受け取れませんでした". Taps do nothing while a standard
// dialog is open; a row index no longer in the pending list does nothing.

#include <functional>
#include <memory>
#include <string>

#include "Client/Framework/Observers/UI/ButtonObserver.h"
#include "Client/Framework/Observers/UI/Dialog/AnimationDialog.h"
#include "Client/Framework/Observers/UI/TabButton.h"
#include "Client/Game/Dialog/PooledRows.h"
#include "engine/ui/scroll_rect.h"

namespace Client::Game::Dialog {

class InventoryDialog : public Framework::Observerss::UI::Dialog::AnimationDialog {
    ENGINE_COMPONENT(InventoryDialog, "Client.Game.Dialog.InventoryDialog")

public:
    enum class DispType { NonRecieve = 0, Recieved = 1 };
    using Template = std::shared_ptr<const Engine::ObjectTemplate>;

    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::RectTransform> scrollRoot;
    Engine::Ref<Framework::Observerss::UI::ButtonObserver> allAcceptButton;
    Engine::Ref<Framework::Observerss::UI::TabButton> nonRevievedTab;
    Engine::Ref<Framework::Observerss::UI::TabButton> recievedTab;
    Template InventoryNonRecievedButtonPrefab;
    Template InventoryRecievedButtonPrefab;

    PooledRows inventoryButtonList;
    DispType dispType = DispType::NonRecieve;
    Action onCancel = [] {};
    std::function<void(const std::string&)> onSelected = [](const std::string&) {};

    void Show(Action onClosed) override;
    void OnClickNonRecieveTab();
    void OnClickRecievedTab();
    void CreateButtonList();
    void OnClickButtons(int index, const std::string& text);
    void OnClickAllRecieve();
    void OnClickCancel();

private:
    void SelectTab(DispType type);
    // A standard dialog is open, or a question of this dialog is queued.
    bool Busy() const;

    bool asking = false;
};

}  // namespace Client::Game::Dialog
