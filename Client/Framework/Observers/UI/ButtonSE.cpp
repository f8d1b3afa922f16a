/*
 * Adds a click sound to a button once; the flag is set before the lookup, so a later Awake does
 * not search again.
 */
#include "Client/Framework/Observers/UI/ButtonSE.h"

#include "Client/Framework/Sounds/SoundManager.h"

namespace Client::Framework::Observerss::UI {

void ButtonSE::Awake() {
    if (initalize) return;
    initalize = true;
    if (!button) button = GetComponent<Engine::Button>();
    if (Engine::Button* b = button.Get())
        b->onClick.AddListener(this, [this] { Sounds::SoundManager::Instance()->PlaySE(seName, 0); });
}

}  // namespace Client::Framework::Observerss::UI
