/*
 * Tints a button's texts whenever the button's interactable flag departs from the state last
 * applied. Start applies the first state, and Update watches from then on.
 */
#include "Client/Framework/Observers/UI/ButtonText.h"

#include "Client/Framework/Core/CachedComponent.h"
#include "Client/Framework/Observers/UI/WidgetTint.h"

namespace Client::Framework::Observerss::UI {

Engine::Button* ButtonText::button() { return Core::CachedComponent(_button, *this); }

void ButtonText::SetActive(bool active) {
    if (!listChecked) {
        // A list filled beforehand wins; this object's own text is only the fallback, and the
        // check is made once.
        if (_textList.empty())
            if (auto* own = GetComponent<Engine::Text>()) _textList.emplace_back(own);
        listChecked = true;
    }
    Detail::Tint(_textList, active ? enableTextColor : unableTextColor);
    interactable = active;
}

void ButtonText::Start() {
    if (Engine::Button* b = button()) SetActive(b->Interactable());
}

void ButtonText::Update() {
    Detail::FollowButton(button(), interactable, [this](bool flag) { SetActive(flag); });
}

}  // namespace Client::Framework::Observerss::UI
