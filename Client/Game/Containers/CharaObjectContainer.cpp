/*
 * Assembles a character's figure from a record and times its weapon by the attack animation.
 * CreateBody must run before an attack, because it sets the weapon type that picks the animation
 * and the weapon that the key frames switch. ExecuteAttack stores the target and the completion,
 * then the animation observer calls back into the key frame and completion handlers. Hits take
 * another path: the weapon reports them through the callback set in CreateBody, and they are
 * passed on to onAttackHit.
 */
#include "Client/Game/Containers/CharaObjectContainer.h"

#include <algorithm>

#include <fmt/format.h>

#include "Client/Game/Controllers/CharaActor.h"
#include "Client/Game/Controllers/WeaponContainer.h"
#include "engine/render/renderer.h"

namespace Client::Game::Containers {

using Controllers::CharaActor;
using Controllers::WeaponContainer;

const std::array<Engine::Color, 12> CharaObjectContainer::LevelColors = {{
    {1, 1, 1, 1}, {1, 0, 0.5f, 1}, {0, 0, 1, 1}, {0, 0.5f, 1, 1}, {0, 1, 1, 1}, {0, 1, 0.5f, 1},
    {0, 1, 0, 1}, {0.5f, 1, 0, 1}, {1, 1, 0, 1}, {1, 0.5f, 0, 1}, {1, 0, 1, 1}, {1, 0, 0, 1},
}};

std::string_view CharaObjectContainer::KeyFrameName(KeyFrame k) {
    switch (k) {
        case KeyFrame::attack_start: return "attack_start";
        case KeyFrame::attack_end: return "attack_end";
        case KeyFrame::attack_arrow: return "attack_arrow";
        case KeyFrame::attack_hit: return "attack_hit";
    }
    return "";
}

std::string_view CharaObjectContainer::WeaponTypeName(CharaModel::WeaponType type) {
    switch (type) {
        case CharaModel::sword: return "sword";
        case CharaModel::spear: return "spear";
        case CharaModel::arrow: return "arrow";
        case CharaModel::magic: return "magic";
    }
    return "sword";
}

Engine::Color CharaObjectContainer::LevelColor(int level) {
    const int last = static_cast<int>(LevelColors.size()) - 1;
    if (level < 0 || level > last) {
        Engine::Log::Warning(fmt::format("CharaObjectContainer: level {} has no colour; level {} used", level,
                                         std::clamp(level, 0, last)));
        level = std::clamp(level, 0, last);
    }
    return LevelColors[static_cast<std::size_t>(level)];
}

// The reference alone is not enough: an actor object that now stands for another character still
// resolves, but its uniqId no longer equals the one stored when the attack began.
CharaActor* CharaObjectContainer::attackTarget() const {
    CharaActor* target = _attackTarget.Get();
    return target && target->uniqId == _attackTargetId ? target : nullptr;
}

void CharaObjectContainer::Initialize(Engine::Transform* /*parent*/, bool ally, const CharaModel& model) {
    CreateBody(model, ally);
}

void CharaObjectContainer::CreateBody(const CharaModel& model, bool ally) {
    // The tint index is clamped to the figure's own colour array, so level 14 uses entry 11 and
    // level -2 uses entry 0.
    const int last = static_cast<int>(colors.size()) - 1;
    if (auto* body = cachedGameObject()->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true)) {
        LevelColor(model.level);   // logs a level outside the table
        body->GetMaterial()->SetColor(colors[static_cast<std::size_t>(std::clamp(model.level, 0, last))]);
    }
    // Only direct children with a mesh renderer are hidden. Other children, and anything deeper,
    // keep their active state.
    for (const auto& rootRef : objectRootList) {
        Engine::Transform* root = rootRef.Get();
        if (!root) continue;
        for (int i = 0; i < root->ChildCount(); ++i) {
            Engine::GameObject* part = root->GetChild(i)->GetGameObject();
            if (part->GetComponent<Engine::MeshRenderer>() || part->GetComponent<Engine::SkinnedMeshRenderer>())
                part->SetActive(false);
        }
    }
    weaponType = model.GetWeaponType();
    const std::shared_ptr<Engine::Material>& material = ally ? selfMaterial : enemyMaterial;
    // Cleared first, so a record without a weapon part leaves no weapon from the previous build;
    // the attack methods then skip the weapon calls.
    weapon = nullptr;
    for (const std::string& name : model.GetGameObjectList()) {
        if (name.empty()) continue;
        for (const auto& rootRef : objectRootList) {
            Engine::Transform* root = rootRef.Get();
            Engine::Transform* found = root ? root->Find(name) : nullptr;
            // A match deeper in the hierarchy is passed over and the search goes on with the next
            // root.
            if (!found || found->Parent() != root) continue;
            Engine::GameObject* part = found->GetGameObject();
            part->SetActive(true);
            if (auto* mesh = part->GetComponent<Engine::MeshRenderer>()) {
                if (material) mesh->SetSharedMaterial(material);
                if (auto* w = part->GetComponent<WeaponContainer>()) {
                    weapon = w;
                    w->Initialize(weaponType, ally, ArrowSpeed);
                    // The callback holds a reference that is looked up at call time, not a bare
                    // this, because the weapon may report a hit after this container is gone.
                    Engine::Ref<CharaObjectContainer> self(this);
                    w->onAttackHit = [self](CharaActor* actor) {
                        if (CharaObjectContainer* container = self.Get()) container->_OnAttackHit(actor);
                    };
                    if (weaponType == CharaModel::arrow) w->SetArrowPrefab(arrowPrefab);
                }
            } else if (auto* skinned = part->GetComponent<Engine::SkinnedMeshRenderer>()) {
                if (material) skinned->SetSharedMaterial(material);
            }
            // Ends the root search for this name, so a part of the same name under a later root
            // stays hidden.
            break;
        }
    }
}

void CharaObjectContainer::PlayAnimation(const std::string& key, std::function<void()> onCompleted) {
    if (auto* observer = animation.Get()) observer->PlayTransition(key, std::move(onCompleted), false);
}

void CharaObjectContainer::ExecuteAttack(CharaActor* target, std::function<void()> onCompleted) {
    // Target and id are stored before the animation starts, because the key frame handler reads
    // them. A null target is accepted: the animation plays, but the weapon is not switched on.
    _attackTarget = target;
    _attackTargetId = target ? target->uniqId : 0;
    onAnimationCompleted = std::move(onCompleted);
    auto* observer = animation.Get();
    // Without an observer nothing plays and the completion is only stored, not called.
    if (!observer) return;
    Engine::Ref<CharaObjectContainer> self(this);
    // The animation key joins the weapon's name and the attack trigger's name with an underscore,
    // so a spear's key begins with "spear_".
    observer->PlayTransition(
        std::string(WeaponTypeName(weaponType)) + "_" + std::string(CharaActor::TriggerName(CharaActor::AnimationTrigger::attack)),
        [self](const std::string& key) {
            if (CharaObjectContainer* c = self.Get()) c->_OnAttackKeyFrameFunction(key);
        },
        [self] {
            if (CharaObjectContainer* c = self.Get()) c->_OnAttackCompleted();
        },
        true);
}

void CharaObjectContainer::StopAttack() {
    if (WeaponContainer* w = weapon.Get()) w->Attack(false, Engine::Vector3::Zero());
}

void CharaObjectContainer::_OnAttackKeyFrameFunction(const std::string& key) {
    if (key == KeyFrameName(KeyFrame::attack_start)) {
        CharaActor* target = attackTarget();
        WeaponContainer* w = weapon.Get();
        // Checked again here because the target can die or vanish between the start of the
        // animation and this key frame.
        if (!target || target->IsDead() || !w) return;
        const Engine::Vector3 own = cachedTransform()->Position();
        const Engine::Vector3 other = target->GetTransform()->Position();
        // The height difference is dropped so that the attack runs level. From (1, 0, 2) to (4, 5,
        // 6) the difference is (3, 0, 4), which normalizes to (0.6, 0, 0.8).
        w->Attack(true, Engine::Vector3{other.x - own.x, 0, other.z - own.z}.Normalized());
    } else if (key == KeyFrameName(KeyFrame::attack_end)) {
        StopAttack();
    }
}

void CharaObjectContainer::_OnAttackCompleted() {
    // Calls a copy, because the completion may start the next attack and so replace
    // onAnimationCompleted while it is still running. An empty function is skipped.
    if (auto call = onAnimationCompleted) call();
}

void CharaObjectContainer::_OnAttackHit(CharaActor* actor) {
    if (auto call = onAttackHit) call(actor);
}

}  // namespace Client::Game::Containers
