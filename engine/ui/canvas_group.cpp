/*
 * Clamps a group's alpha and answers whether the groups from an object upwards allow interaction.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->Interactable()) return false;
            // Tested after Interactable, so a group that ignores its parents can still refuse for
            // itself.
            if (g->IgnoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace Engine
