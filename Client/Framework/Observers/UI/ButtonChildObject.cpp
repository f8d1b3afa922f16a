/*
 * Tints one child of a button to match the parent's interactable flag. Start finds the button and
 * applies its state once; Update then passes the last applied state along, so SetActive runs again
 * when the two differ.
 */
#include "Client/Framework/Observers/UI/ButtonChildObject.h"

#include "Client/Framework/Observers/UI/WidgetTint.h"

namespace Client::Framework::Observerss::UI {

void ButtonChildObject::SetActive(bool active) {
    interactable = active;
    const Engine::Color colour = active ? enableTextColor : unableTextColor;
    if (auto* image = GetComponent<Engine::Image>()) image->SetColor(colour);
    if (auto* text = GetComponent<Engine::Text>()) text->SetColor(colour);
}

void ButtonChildObject::Start() {
    Engine::GameObject* parent = GetGameObject()->Parent();
    button = parent ? parent->GetComponent<Engine::Button>() : nullptr;
    if (!button) {
        Engine::Log::Warning("ButtonChildObject: " + GetGameObject()->Name() + " has no button on its parent");
        return;
    }
    // Applied unconditionally, because the initial value of interactable says nothing about the
    // colours currently shown.
    SetActive(button->Interactable());
}

void ButtonChildObject::Update() {
    Detail::FollowButton(button.Get(), interactable, [this](bool flag) { SetActive(flag); });
}

}  // namespace Client::Framework::Observerss::UI
