/*
 * Counts overlapping waits so that they share one overlay; without rootImage only the count
 * changes.
 */
#include "Client/Framework/Observers/UI/LoadingContainer.h"

namespace Client::Framework::Observerss::UI {

void LoadingContainer::SetActive(bool active) {
    if (active) {
        ++count;
        if (rootImage) rootImage->SetActive(true);
        return;
    }
    --count;
    if (count > 0) return;
    if (rootImage) rootImage->SetActive(false);
}

}  // namespace Client::Framework::Observerss::UI
