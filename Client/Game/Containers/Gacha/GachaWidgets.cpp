/*
 * Drives the item showcase of a gacha page and the timed reveal of draw results. The page keeps an
 * index into its item list, moved by the arrows or by the idle timer. The result panel expects
 * newItemList first, then SetItemList to fill hidden cells, then Play; Update then reveals them
 * one by one and calls the completion callback.
 */
#include "Client/Game/Containers/Gacha/GachaWidgets.h"

#include <algorithm>

#include <fmt/format.h>

#include "Client/Framework/Core/InputManager.h"
#include "Client/Framework/Dao/MasterManager.h"
#include "Client/Game/Controllers/Items/EquipmentController.h"
#include "Client/Game/Controllers/Items/ItemThumbnailController.h"
#include "Client/Game/Model/Master/ItemMaster.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Client::Game::Containers::Gacha {

using Controllers::Items::EquipmentController;
using Controllers::Items::ItemThumbnailController;

void GachaPageContainer::SetCost(int oneCost) {
    if (oneCostText) oneCostText->SetText(std::to_string(oneCost));
    // Widened before multiplying, since ten times a large int cost could overflow int.
    if (tenCostText) tenCostText->SetText(std::to_string(static_cast<long long>(oneCost) * 10));
}

void GachaPageContainer::SetItemList(const std::vector<int>& list) {
    itemList = list;
    currentItemIndex = 0;
    idleTime = 0;
    if (itemList.empty()) {
        Engine::Log::Warning("GachaPageContainer: no items to show; the page stays blank");
        if (itemImage) itemImage->SetSprite(nullptr);
        if (itemNameText) itemNameText->SetText("");
        return;
    }
    ShowItem(itemList.front());
}

void GachaPageContainer::ShowItem(int itemId) {
    const auto* items = Client::Framework::Dao::MasterManager::Get<Model::Master::ItemMaster>();
    const auto* item = items ? items->Get(itemId) : nullptr;
    // An unknown id leaves the previous item on screen and idleTime running. When the idle timer
    // led here, the next frame therefore steps on to the following item.
    if (!item) return;
    idleTime = 0;
    if (itemNameText) itemNameText->SetText(item->name);
    if (itemImage) itemImage->SetSprite(ItemThumbnailController::Instance()->GetItemThumbnail(itemId));
}

void GachaPageContainer::OnClickArrowL() {
    if (itemList.empty()) return;
    const int n = static_cast<int>(itemList.size());
    // Adding n keeps the left operand from going negative: with 5 items, index 0 gives (0 - 1 + 5)
    // % 5 = 4.
    currentItemIndex = (currentItemIndex - 1 + n) % n;
    ShowItem(itemList[currentItemIndex]);
}

void GachaPageContainer::OnClickArrowR() {
    if (itemList.empty()) return;
    currentItemIndex = (currentItemIndex + 1) % static_cast<int>(itemList.size());
    ShowItem(itemList[currentItemIndex]);
}

void GachaPageContainer::Update() {
    if (itemList.empty()) return;
    idleTime += Engine::Time::DeltaTime();
    if (idleTime > kIdleSeconds) OnClickArrowR();
}

void GachaResultContainer::SetItemList(const std::vector<int>& ids) {
    workList.clear();
    if (ids.size() == 1) {
        Fill(kSingleCell, ids.front());
        return;
    }
    // The cap at kCellCount also protects rarityList, which has exactly that many slots, when the
    // scene supplies more cells.
    const std::size_t cells = std::min(itemList.size(), static_cast<std::size_t>(kCellCount));
    if (ids.size() > cells)
        Engine::Log::Warning(fmt::format("GachaResultContainer: {} results for {} cells; the rest are not shown", ids.size(), cells));
    for (std::size_t k = 0; k < ids.size() && k < cells; ++k) Fill(static_cast<int>(k), ids[k]);
}

// Only a cell that exists joins workList, so the reveal has no empty steps for skipped ones. The
// new mark is decided here, which is why newItemList must be set beforehand.
void GachaResultContainer::Fill(int cell, int itemId) {
    if (cell >= static_cast<int>(itemList.size()) || !itemList[cell]) {
        Engine::Log::Warning(fmt::format("GachaResultContainer: no cell {}", cell));
        return;
    }
    auto* container = itemList[cell].Get();
    auto* equipment = EquipmentController::Instance();
    container->SetImage(ItemThumbnailController::Instance()->GetItemThumbnail(itemId));
    container->SetName(equipment->GetName(itemId));
    container->SetActive(false);
    rarityList[cell] = equipment->GetRarity(itemId);
    container->SetRarity(rarityList[cell]);
    container->SetNew(std::find(newItemList.begin(), newItemList.end(), itemId) != newItemList.end());
    workList.emplace_back(container->GetGameObject());
}

void GachaResultContainer::Play(std::function<void()> completed) {
    step = 1;
    targetIndex = 0;
    // Restores the normal pace after an earlier Skip, which leaves targetInterval at 0.
    targetInterval = kStepSeconds;
    interval = 0;
    if (backButton) backButton->SetActive(false);
    onCompleted = completed ? std::move(completed) : std::function<void()>([] {});
}

// Hides the cells but leaves workList as it is.
void GachaResultContainer::Clear() {
    for (auto& cell : itemList)
        if (cell) cell->SetActive(false);
}

void GachaResultContainer::Update() {
    if (step != 1) return;
    const float dt = Engine::Time::DeltaTime();
    interval -= dt;
    // A touch subtracts the frame time a second time, so a 0.5 s step takes about 0.25 s.
    if (Client::Framework::Core::InputManager::Instance()->touchCount() > 0) interval -= dt;
    if (interval > 0) return;
    // Play sets interval to 0, so the first cell appears in the first Update. Three cells show at
    // about 0, 0.5 and 1 s, and the back button arrives together with the third. An empty workList
    // finishes in the first Update.
    ++targetIndex;
    interval = targetInterval;
    for (int k = 0; k < targetIndex && k < static_cast<int>(workList.size()); ++k)
        if (auto* cell = workList[k].Get()) cell->SetActive(true);
    if (targetIndex < static_cast<int>(workList.size())) return;
    if (backButton) backButton->SetActive(true);
    step = 0;
    // Runs from a copy after step is 0, so the callback may start another Play.
    if (auto completed = onCompleted) completed();
}

}  // namespace Client::Game::Containers::Gacha
