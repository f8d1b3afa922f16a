#include "Client/Framework/Pools/ActorPool.h"

#include <algorithm>

#include "Client/Framework/Pools/ObjectPool.h"

namespace Client::Framework::Pools {

ActorPool::TypeList* ActorPool::Find(std::string_view type) {
    auto it = std::find_if(objectDict_.begin(), objectDict_.end(), [type](const TypeList& l) { return l.type == type; });
    return it == objectDict_.end() ? nullptr : &*it;
}

std::vector<ActorPool::Actor*> ActorPool::GetActors(std::string_view type) const {
    std::vector<Actor*> live;
    for (const TypeList& list : objectDict_) {
        if (list.type != type) continue;
        for (const auto& actor : list.actors)
            if (Actor* a = actor.Get()) live.push_back(a);
    }
    return live;
}

void ActorPool::AddActor(Actor* actor, const std::string& type) {
    if (!actor) {
        Engine::Log::Warning("ActorPool.AddActor: no actor given for [" + type + "]");
        return;
    }
    TypeList* list = Find(type);
    if (!list) list = &objectDict_.emplace_back(TypeList{type, {}});
    list->actors.emplace_back(actor);
}

void ActorPool::GiveBack(std::size_t type, std::size_t index) {
    // Taken out of the list first: deactivating the object runs its OnDisable,
    // which may add or delete actors. During the pass the entry is only
    // emptied, so the walk's indices hold.
    auto& actors = objectDict_[type].actors;
    const Engine::Ref<Actor> actor = actors[index];
    if (inPass_)
        actors[index].Reset();
    else
        actors.erase(actors.begin() + static_cast<std::ptrdiff_t>(index));
    if (Actor* a = actor.Get()) ObjectPool::Instance()->DestroyPool(a->GetGameObject());
}

void ActorPool::DeleteActor(Actor* actor, const std::string& type) {
    TypeList* list = actor ? Find(type) : nullptr;
    if (!list) return;
    auto it = std::find_if(list->actors.begin(), list->actors.end(), [actor](const auto& a) { return a.Get() == actor; });
    if (it != list->actors.end())
        GiveBack(static_cast<std::size_t>(list - objectDict_.data()), static_cast<std::size_t>(it - list->actors.begin()));
}

void ActorPool::OnUpdate() {
    if (inPass_) {
        Engine::Log::Warning("ActorPool.OnUpdate: called from inside its own pass; refused");
        return;
    }
    // Counts taken before the walk: what is added during it waits a frame.
    // Entries are read by index each time, as the lists may grow meanwhile.
    inPass_ = true;
    const std::size_t types = objectDict_.size();
    for (std::size_t t = 0; t < types; ++t) {
        const std::size_t count = objectDict_[t].actors.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Engine::Ref<Actor> actor = objectDict_[t].actors[i];
            if (Actor* a = actor.Get()) a->OnUpdate();
        }
    }
    inPass_ = false;

    for (std::size_t t = 0; t < objectDict_.size(); ++t) {
        for (std::size_t i = objectDict_[t].actors.size(); i-- > 0;) {
            auto& actors = objectDict_[t].actors;
            if (i >= actors.size()) continue;   // shortened by a handler of an earlier give-back
            Actor* a = actors[i].Get();
            if (!a)
                actors.erase(actors.begin() + static_cast<std::ptrdiff_t>(i));   // destroyed, or deleted in the pass
            else if (a->IsDestory())
                GiveBack(t, i);
        }
    }
}

}  // namespace Client::Framework::Pools
