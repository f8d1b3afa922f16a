#pragma once
// Shared by the button-look observers: the graphics they tint, collected
// once from an object and its active descendants, and the tint itself.

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Client::Framework::Observerss::UI::Detail {

// Every T on go and its descendants that sit on active objects.
template <class T>
std::vector<Engine::Ref<T>> ActiveInChildren(const Engine::GameObject* go) {
    std::vector<Engine::Ref<T>> found;
    if (go)
        for (T* c : go->GetComponentsInChildren<T>(false)) found.emplace_back(c);
    return found;
}

template <class T>
void Tint(const std::vector<Engine::Ref<T>>& graphics, Engine::Color colour) {
    for (const auto& g : graphics)
        if (T* graphic = g.Get()) graphic->SetColor(colour);
}

// The look follows the button: apply(flag) whenever the button's
// interactable flag differs from the state last applied. Nothing without a
// button.
template <class Apply>
void FollowButton(const Engine::Button* button, bool applied, Apply apply) {
    if (button && button->Interactable() != applied) apply(button->Interactable());
}

}  // namespace Client::Framework::Observerss::UI::Detail
