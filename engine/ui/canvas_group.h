#pragma once
// Canvas groups: settings that every graphic and selectable below an object
// inherits.
//
//   alpha            multiplies into the drawn alpha of everything below
//                    (clamped to 0..1)
//   interactable     false makes every selectable below non-interactable
//   blocksRaycasts   false lets the pointer pass through everything below
//   ignoreParentGroups  starts afresh here instead of combining with the
//                    groups above

#include "engine/core/component.h"

namespace Engine {

class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup, "Engine.CanvasGroup")

public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Whether the groups above and on `object` (enabled ones) allow
    // interaction.
    static bool GroupsAllowInteraction(const GameObject* object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
