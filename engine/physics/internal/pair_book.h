#pragma once
// The pairs of colliders that touch, from one physics step to the next, and
// the Enter, Stay and Exit events that they make; shared by the 3D and the
// 2D world. Traits name the collider, body, contact and record types, the
// handler interface and its six methods.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine::Detail {

enum class ContactStage { Enter, Stay, Exit };

// Destroyed already or on its way: the component, its object or an object
// above it was asked to go.
inline bool Doomed(const Component* c) {
    if (!c || c->IsDestroying()) return true;
    for (const GameObject* o = c->GetGameObject(); o; o = o->Parent())
        if (o->IsDestroying()) return true;
    return false;
}

// A component that may receive contact events now.
inline bool Receives(const Component* c) { return c && !Doomed(c) && c->IsActiveAndEnabled(); }

template <class Traits>
class PairBook {
public:
    using Collider = typename Traits::Collider;
    using Body = typename Traits::Body;
    using Contact = typename Traits::Contact;
    using Vec = typename Traits::Vector;

    // A pair that touches in this step; a is the side enabled first.
    struct Found {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t orderA = 0;   // enable order of each side
        std::uint64_t orderB = 0;
        bool trigger = false;
        std::vector<Contact> contacts;   // as seen from a
        Body* bodyA = nullptr;           // as found by the step
        Body* bodyB = nullptr;
    };

    struct Event {
        ContactStage stage = ContactStage::Enter;
        bool trigger = false;
        Ref<Collider> self;
        Ref<Collider> other;
        Ref<Body> otherBody;
        std::vector<Contact> contacts;   // as seen from self
        Vec relativeVelocity{};
    };

    // The collider left the world (disabled, deactivated or destroyed): its
    // pairs end, and the other sides hear Exit at the next step.
    void Drop(InstanceId collider) {
        for (Pair& p : pairs_) {
            if (p.idA != collider && p.idB != collider) continue;
            if (p.dropped) {
                p.silent = true;   // the live side has gone too: nobody hears
            } else {
                p.dropped = true;
                p.liveIsA = p.idB == collider;
            }
        }
    }

    // Compares this step's pairs with the last step's and returns the
    // events in delivery order: the pairs that already were, in the order
    // they began, then the new ones by the sides' enable order.
    std::vector<Event> Step(std::vector<Found>& found) {
        std::vector<Event> events;
        std::unordered_map<Key, Found*, KeyHash> now;
        now.reserve(found.size());
        for (Found& f : found) now.emplace(Key{f.a->GetInstanceID(), f.b->GetInstanceID()}, &f);

        std::vector<Pair> kept;
        kept.reserve(pairs_.size());
        for (Pair& p : pairs_) {
            if (p.dropped) {
                if (!p.silent) Emit(events, ContactStage::Exit, p, p.liveIsA, nullptr);
                continue;
            }
            auto it = now.find(Key{p.idA, p.idB});
            if (it == now.end() || it->second->trigger != p.trigger) {
                Emit(events, ContactStage::Exit, p, true, nullptr);
                Emit(events, ContactStage::Exit, p, false, nullptr);
                continue;   // a trigger that became solid (or back) begins anew below
            }
            it->second->a = nullptr;   // taken
            Emit(events, ContactStage::Stay, p, true, it->second);
            Emit(events, ContactStage::Stay, p, false, it->second);
            kept.push_back(std::move(p));
        }

        std::vector<Found*> fresh;
        for (Found& f : found)
            if (f.a) fresh.push_back(&f);
        std::sort(fresh.begin(), fresh.end(), [](const Found* x, const Found* y) {
            return std::pair(x->orderA, x->orderB) < std::pair(y->orderA, y->orderB);
        });
        for (Found* f : fresh) {
            Pair p{f->a, f->b, f->a->GetInstanceID(), f->b->GetInstanceID(), f->trigger};
            Emit(events, ContactStage::Enter, p, true, f);
            Emit(events, ContactStage::Enter, p, false, f);
            kept.push_back(std::move(p));
        }

        pairs_ = std::move(kept);
        return events;
    }

private:
    struct Key {
        InstanceId a;
        InstanceId b;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            return std::hash<InstanceId>()(k.a) * 31u ^ std::hash<InstanceId>()(k.b);
        }
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        InstanceId idA = 0;
        InstanceId idB = 0;
        bool trigger = false;
        bool dropped = false;   // one side left; only the live side hears Exit
        bool liveIsA = false;
        bool silent = false;    // both sides left
    };

    // An event to one side of p; found is this step's find of the pair
    // (null for an Exit).
    static void Emit(std::vector<Event>& events, ContactStage stage, const Pair& p, bool toA, const Found* found) {
        Collider* self = (toA ? p.a : p.b).Get();
        if (!self) return;
        Collider* other = (toA ? p.b : p.a).Get();
        Event e;
        e.stage = stage;
        e.trigger = p.trigger;
        e.self = self;
        e.other = other;
        Body* ownBody = found ? (toA ? found->bodyA : found->bodyB) : self->AttachedRigidbody();
        Body* otherBody = found ? (toA ? found->bodyB : found->bodyA) : other ? other->AttachedRigidbody() : nullptr;
        e.otherBody = otherBody;
        if (!p.trigger) {
            e.relativeVelocity = (ownBody ? ownBody->velocity : Vec{}) - (otherBody ? otherBody->velocity : Vec{});
            if (found) {
                e.contacts = found->contacts;
                if (!toA)
                    for (Contact& c : e.contacts) c.normal = -c.normal;
            }
        }
        events.push_back(std::move(e));
    }

    std::vector<Pair> pairs_;   // in the order they began
};

// Hands each event to every Traits::Handler component on the receiving
// collider's object: the other collider for a trigger, a Traits::Record for
// solids. The receivers are listed first (a handler may add components);
// each is checked just before its call, so one that an earlier handler
// destroyed, disabled or deactivated is skipped, and so is the rest of an
// event once the receiving collider itself stopped.
template <class Traits>
void DeliverAll(const std::vector<typename PairBook<Traits>::Event>& events) {
    using Handler = typename Traits::Handler;
    for (const auto& e : events) {
        auto* self = e.self.Get();
        if (!Receives(self)) continue;
        typename Traits::Record record;
        if (!e.trigger) {
            record.collider = e.other.Get();
            record.gameObject = record.collider ? record.collider->GetGameObject() : nullptr;
            record.rigidbody = e.otherBody.Get();
            record.contacts = e.contacts;
            record.relativeVelocity = e.relativeVelocity;
        }
        std::vector<Ref<Component>> receivers;
        for (const auto& c : self->GetGameObject()->Components())
            if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
        const auto stage = static_cast<std::size_t>(e.stage);
        for (auto& ref : receivers) {
            Component* c = ref.Get();
            if (!Receives(c) || !Receives(e.self.Get())) continue;
            Handler& h = *dynamic_cast<Handler*>(c);
            if (e.trigger) {
                (h.*Traits::kTrigger[stage])(e.other.Get());
            } else {
                (h.*Traits::kSolid[stage])(record);
            }
        }
    }
}

}  // namespace Engine::Detail
