/*
 * Shows the gift lists and carries out the receiving. Each tab change sets dispType and rebuilds
 * the rows from ItemInventory, and a row hands its index and text back to OnClickButtons when
 * tapped. Both receive paths ask first, change the inventory only on Yes, rebuild the rows and
 * then report the result. The asking flag, read through Busy, keeps a second question from
 * starting before the first is answered.
 */
#include "Client/Game/Dialog/InventoryDialog.h"

#include <fmt/format.h>

#include "Client/Framework/Core/CompositeFormat.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Framework/UI/Dialog/DialogManager.h"
#include "Client/Game/Containers/UI/InventoryButtonList.h"
#include "Client/Game/Controllers/Items/ItemInventory.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Model/Master/ItemMaster.h"

namespace Client::Game::Dialog {

using Framework::Core::CompositeFormat;
using Framework::UI::Dialog::DialogManager;

void InventoryDialog::Show(Action closed) {
    OnClickNonRecieveTab();
    AnimationDialog::Show(std::move(closed));
}

void InventoryDialog::OnClickNonRecieveTab() { SelectTab(DispType::NonRecieve); }

void InventoryDialog::OnClickRecievedTab() {
    SelectTab(DispType::Recieved);
    // Has to come after SelectTab: CreateButtonList shows the button whenever the list has rows,
    // and that includes the history.
    if (auto* button = allAcceptButton.Get()) button->GetGameObject()->SetActive(false);
}

void InventoryDialog::SelectTab(DispType type) {
    if (auto* tab = nonRevievedTab.Get()) tab->SetActive(type == DispType::NonRecieve);
    if (auto* tab = recievedTab.Get()) tab->SetActive(type == DispType::Recieved);
    // Set before the rebuild, because CreateButtonList picks its list and row template by
    // dispType.
    dispType = type;
    CreateButtonList();
}

// Rebuilds the rows from nothing. A row knows its gift only by position, so this must run after
// each receive, when the positions may have shifted.
void InventoryDialog::CreateButtonList() {
    inventoryButtonList.Clear();
    auto* box = ItemInventory::Instance();
    const bool pending = dispType == DispType::NonRecieve;
    // A copy: a row's tap changes the lists.
    const auto gifts = pending ? box->GetItemInventryList() : box->GetRecievedInventryList();
    const auto* items = Framework::Dao::MasterManager::Get<Model::Master::ItemMaster>();
    auto* thumbnails = Controllers::Items::ItemThumbnailController::Instance();
    Engine::Ref<InventoryDialog> self(this);
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const auto& gift = gifts[i];
        auto* row = inventoryButtonList.Take<Containers::UI::InventoryButtonList>(
            pending ? InventoryNonRecievedButtonPrefab : InventoryRecievedButtonPrefab, scrollRoot.Get(),
            "InventoryButton" + std::to_string(i));
        // A row that could not be made is left out, but i still advances, so the later rows keep
        // the index of their own gift.
        if (!row) continue;
        row->SetIndex(static_cast<int>(i));
        // For a pending gift, periodDay 3 gives "あと3日", and 0 or less gives an empty text.
        const std::string time = !pending              ? gift.createdAt
                                 : gift.periodDay <= 0 ? std::string()
                                                       : CompositeFormat::Format("あと{0}日", gift.periodDay);
        const auto* item = items ? items->Get(gift.itemId) : nullptr;
        row->SetText(item ? item->name : std::string(), gift.count, gift.comment, time);
        row->SetSprite(thumbnails->GetItemThumbnail(gift.itemId));
        row->onClicked = [self](int index, const std::string& text) {
            if (InventoryDialog* d = self.Get()) d->OnClickButtons(index, text);
        };
    }
    if (auto* button = allAcceptButton.Get()) button->GetGameObject()->SetActive(!gifts.empty());
}

bool InventoryDialog::Busy() const { return asking || DialogManager::Instance()->IsActive(); }

namespace {
// Checks against the list as it is now. With 3 pending gifts, 0 to 2 pass, and -1 or 3 is logged
// and refused. The sign is tested before the cast, which would turn -1 into a huge number.
bool IsPending(int index) {
    const bool pending = index >= 0 && static_cast<std::size_t>(index) < ItemInventory::Instance()->GetItemInventryList().size();
    if (!pending) Engine::Log::Warning(fmt::format("InventoryDialog: there is no pending gift {}", index));
    return pending;
}
}  // namespace

void InventoryDialog::OnClickButtons(int index, const std::string& text) {
    if (Busy() || !IsPending(index)) return;
    Engine::Ref<InventoryDialog> self(this);
    // Set before the question is handed over, so a second tap is blocked even if the question is
    // not active yet.
    asking = true;
    DialogManager::Instance()->ShowYesNoDialog(
        "受取確認", CompositeFormat::Format("{0}を受取ますか?", text), [self, index, text](int answer) {
            InventoryDialog* d = self.Get();
            if (!d) return;
            // Cleared before the answer is looked at, so No releases the dialog too; otherwise
            // Busy would stay true and block further taps and Cancel.
            d->asking = false;
            // The index is checked again because the list may have become shorter while the
            // question was open.
            if (answer != static_cast<int>(DialogManager::Result::Yes) || !IsPending(index)) return;
            const bool received = ItemInventory::Instance()->Recieve(index, true);
            // Done on failure as well, so the rows match the inventory before the message appears.
            d->CreateButtonList();
            if (received)
                DialogManager::Instance()->ShowOkDialog("受取完了", CompositeFormat::Format("{0}を受け取りました", text),
                                                        {});
            else
                DialogManager::Instance()->ShowOkDialog(
                    "受取できません", CompositeFormat::Format("{0}を受け取れませんでした", text), {});
        });
}

void InventoryDialog::OnClickAllRecieve() {
    if (Busy()) return;
    Engine::Ref<InventoryDialog> self(this);
    asking = true;
    DialogManager::Instance()->ShowYesNoDialog("全受取", "全てのアイテムを受け取ますか？", [self](int answer) {
        InventoryDialog* d = self.Get();
        if (!d) return;
        d->asking = false;
        if (answer != static_cast<int>(DialogManager::Result::Yes)) return;
        // left is not 0 when some gifts could not be received, which selects the partial message.
        const int left = ItemInventory::Instance()->AllRecieve();
        d->CreateButtonList();
        DialogManager::Instance()->ShowOkDialog(
            "受取完了", left > 0 ? "一部のアイテムを受け取れませんでした" : "全てのアイテムを受け取りました", {});
    });
}

// Ignored while a question is pending, so the dialog does not hide beneath it.
void InventoryDialog::OnClickCancel() {
    if (!Busy()) Hide(onCancel);
}

}  // namespace Client::Game::Dialog
