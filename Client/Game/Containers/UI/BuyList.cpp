/*
 * Fills a row and reports its button press with the key from the last SetText, so the key always
 * belongs to the texts written with it.
 */
#include "Client/Game/Containers/UI/BuyList.h"

namespace Client::Game::Containers::UI {

void BuyList::SetText(const std::string& rowKey, const std::string& itemName, const std::string& comment,
                      const std::string& prize) {
    key = rowKey;
    if (auto* t = itemText.Get()) t->SetText(itemName);
    if (auto* t = commentText.Get()) t->SetText(comment);
    if (auto* t = prizeText.Get()) t->SetText(prize);
}

void BuyList::OnButtonClicked() {
    // A copy: the listener may replace itself.
    if (auto selected = onSelected) selected(key);
}

}  // namespace Client::Game::Containers::UI
