// Which trigger contacts began and ended, and telling the components of both sides.
#include <algorithm>

#include "platform/physics/box_volume.h"
#include "platform/physics/memory_ahead.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace pf {

namespace {

std::uint64_t keyOf(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

// Nobody listens for this end: no component added since it was found listens either.
bool unheardStill(const ContactEvent& e) {
    return e.unheard && e.hooksSeen == detail::componentHookGains.load(std::memory_order_relaxed);
}

// The sides of the event at k that its delivery would still read: a gone box may be freed.
int readableSides(const PhysicsState& s, std::size_t k, const BoxVolume* (&sides)[2]) {
    if (k >= s.events.size()) return 0;
    const ContactEvent& e = s.events[k];
    if (e.cancelled || unheardStill(e)) return 0;
    int n = 0;
    if (!e.triggerGone) sides[n++] = e.trigger;
    if (!e.otherGone) sides[n++] = e.other;
    return n;
}

// Of those, the sides whose own components the delivery walks: some listen for this kind of
// event (a trigger's marker has no listener, nor has a follower for a contact's end).
int listeningSides(const PhysicsState& s, std::size_t k, const BoxVolume* (&sides)[2]) {
    const int n = readableSides(s, k, sides);
    if (n == 0) return 0;
    const std::uint8_t hook = s.events[k].begin ? HookContactBegin : HookContactEnd;
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (sides[i]->object().componentHooks() & hook) sides[kept++] = sides[i];
    return kept;
}

// A sleeping body's boxes stand among the static ones, which are not swept against standing
// triggers: a contact it had with one when it fell asleep goes on (neither has moved) while
// both boxes still take part. Against anything that moves, the sweep still decides.
bool heldBySleeper(const PhysicsState& s, const TouchingPair& t) {
    const BoxSlot& a = s.boxes[t.trigger];
    const BoxSlot& b = s.boxes[t.other];
    if (!a.box || !b.box || a.wanted == ListNone || b.wanted == ListNone) return false;
    auto sleeps = [](const BoxSlot& slot) {
        return slot.body && !slot.body->isKinematic() && slot.body->isSleeping();
    };
    return (sleeps(a) && !b.body) || (sleeps(b) && !a.body);
}

}  // namespace

void Physics::findPairs() {
    PhysicsState& s = *state_;
    s.current.clear();
    s.collisions.clear();
    s.broad.overlaps([&s](const SweepEntry& a, const SweepEntry& b, bool involvesTrigger) {
        if (a.body == b.body) return;  // both fixed, or parts of one body
        if (involvesTrigger) s.current.push_back({keyOf(a.slot, b.slot), a.slot, b.slot, false});
        else s.collisions.push_back({a.slot, b.slot});
    });
}

// The pairs of this step against those touching before: a small hash table of the old
// pairs, rebuilt each step, so that no sort is needed. Ends come first, in the order the
// pairs began, then begins in sweep order; both orders follow from the inputs alone.
void Physics::updateContacts() {
    PhysicsState& s = *state_;
    s.index.build(s.touching);
    for (TouchingPair& t : s.touching) t.seen = false;
    s.scratchPairs.clear();
    for (const TouchingPair& c : s.current) {
        if (TouchingPair* t = s.index.find(s.touching, c.key)) t->seen = true;
        else s.scratchPairs.push_back(c);
    }
    std::size_t kept = 0;
    for (const TouchingPair& t : s.touching) {
        if (t.seen || heldBySleeper(s, t)) s.touching[kept++] = t;
        else queue(t, false);
    }
    s.touching.resize(kept);
    for (const TouchingPair& c : s.scratchPairs) {
        s.touching.push_back(c);
        queue(c, true);
    }
}

void Physics::queue(const TouchingPair& p, bool begin) {
    PhysicsState& s = *state_;
    const BoxSlot& t = s.boxes[p.trigger];
    const BoxSlot& o = s.boxes[p.other];
    BoxVolume* trig = t.box;
    BoxVolume* other = o.box;
    ContactEvent& e = s.events.emplace_back(ContactEvent{trig, other, begin});
    e.unheard = !begin && !t.mayHearEnds && !o.mayHearEnds;
    e.hooksSeen = s.hooksAtGather;
    (begin ? begun_ : ended_).push_back({trig, other});
}

// A box leaving for good: its contacts end now, and begins not yet delivered never happen.
void Physics::endContactsOf(std::uint32_t slot) {
    PhysicsState& s = *state_;
    BoxVolume* gone = s.boxes[slot].box;
    const std::size_t pending = s.delivering ? s.deliveryCursor + 1 : 0;
    auto cancelPendingBegin = [&](const BoxVolume* trig, const BoxVolume* other) {
        for (std::size_t k = pending; k < s.events.size(); ++k) {
            ContactEvent& e = s.events[k];
            if (e.begin && !e.cancelled && e.trigger == trig && e.other == other) return e.cancelled = true;
        }
        return false;
    };
    std::size_t kept = 0;
    for (const TouchingPair& p : s.touching) {
        if (p.trigger != slot && p.other != slot) {
            s.touching[kept++] = p;
            continue;
        }
        BoxVolume* trig = s.boxes[p.trigger].box;
        BoxVolume* other = s.boxes[p.other].box;
        if (!cancelPendingBegin(trig, other)) s.events.push_back({trig, other, false, p.trigger == slot, p.other == slot});
    }
    s.touching.resize(kept);
    for (std::size_t k = pending; k < s.events.size(); ++k) {
        ContactEvent& e = s.events[k];
        if (e.trigger == gone) e.triggerGone = true;
        if (e.other == gone) e.otherGone = true;
    }
}

// The boxes of a big crowd, their objects, component lists, components and bodies lie all
// over the heap, and each event reads them one after the other: at 10,000 followers the
// delivery spent most of its time waiting on memory. Some events ahead of the one being
// delivered, this brings them in in stages, each stage reading only lines that the one
// before brought: the box, then its object and slot, then the component list and the body,
// then the components. The boxes are read for real, a batch at a time, so that their waits
// for memory overlap instead of following one another. Only reads, and only of sides the
// delivery itself would read.
void Physics::prefetchDelivery(std::size_t cursor) {
    constexpr std::size_t kBatch = 8, kBoxAhead = 16, kObjectAhead = 12, kListAhead = 8, kComponentAhead = 4;
    const PhysicsState& s = *state_;
    const BoxVolume* sides[2];
    if (cursor % kBatch == 0)
        for (std::size_t k = cursor == 0 ? 0 : cursor + kBoxAhead; k < cursor + kBoxAhead + kBatch; ++k)
            for (int i = 0, n = readableSides(s, k, sides); i < n; ++i) touchLines(sides[i], sizeof(BoxVolume));
    for (int i = 0, n = readableSides(s, cursor + kObjectAhead, sides); i < n; ++i) {
        prefetchLines(&sides[i]->object(), sizeof(SceneObject));
        if (sides[i]->physicsIndex < s.boxes.size()) prefetchLines(&s.boxes[sides[i]->physicsIndex], sizeof(BoxSlot));
    }
    for (int i = 0, n = readableSides(s, cursor + kListAhead, sides); i < n; ++i)
        if (sides[i]->physicsIndex < s.boxes.size())
            if (const RigidBody* above = s.boxes[sides[i]->physicsIndex].bodyAbove())
                prefetchLines(above, sizeof(RigidBody));
    for (int i = 0, n = listeningSides(s, cursor + kListAhead, sides); i < n; ++i) {
        const auto list = sides[i]->object().components();
        if (!list.empty()) prefetchLines(list.data(), list.size_bytes());
    }
    // What collectListeners reads of each component: the type, and for a listener its flags.
    for (int i = 0, n = listeningSides(s, cursor + kComponentAhead, sides); i < n; ++i)
        for (const auto& c : sides[i]->object().components()) prefetchLines(c.get(), sizeof(Component));
}

void Physics::deliverContacts() {
    PhysicsState& s = *state_;
    if (s.delivering) return;
    s.delivering = true;
    for (s.deliveryCursor = 0; s.deliveryCursor < s.events.size(); ++s.deliveryCursor) {
        prefetchDelivery(s.deliveryCursor);
        const ContactEvent e = s.events[s.deliveryCursor];  // copied: callbacks may queue more
        if (!e.cancelled && !unheardStill(e)) deliver(e);
    }
    s.events.clear();
    s.deliveryCursor = 0;
    s.delivering = false;
}

void Physics::deliver(const ContactEvent& e) {
    PhysicsState& s = *state_;
    if (e.begin && (!e.trigger->live() || !e.other->live())) {
        // Switched off by an earlier callback: the contact never began, so it cannot end.
        const std::uint64_t key = keyOf(e.trigger->physicsIndex, e.other->physicsIndex);
        auto it = std::find_if(s.touching.begin(), s.touching.end(), [key](const TouchingPair& p) { return p.key == key; });
        if (it != s.touching.end()) s.touching.erase(it);
        return;
    }
    s.listeners.clear();
    s.listenerOthers.clear();
    const std::uint8_t hook = e.begin ? HookContactBegin : HookContactEnd;
    if (!e.triggerGone && e.trigger->live()) collectListeners(*e.trigger, *e.other, hook);
    if (!e.otherGone && e.other->live()) collectListeners(*e.other, *e.trigger, hook);
    for (std::size_t i = 0; i < s.listeners.size(); ++i) {
        Component* c = s.listeners[i];
        BoxVolume* other = s.listenerOthers[i];
        if (!c->live()) continue;
        // A box removed by an earlier call is still whole until the frame's end; the end
        // queued for it follows this begin.
        if (e.begin) c->onContactBegin(*other);
        else c->onContactEnd(*other);
    }
}

void Physics::collectListeners(BoxVolume& side, BoxVolume& other, std::uint8_t hook) {
    PhysicsState& s = *state_;
    auto collect = [&](const SceneObject& o) {
        if (!(o.componentHooks() & hook)) return;
        for (const auto& c : o.components())
            if (c->type().hooks & hook) {
                s.listeners.push_back(c.get());
                s.listenerOthers.push_back(&other);
            }
    };
    collect(side.object());
    // The body the step found (a side still here is still registered); one removed since
    // then has no say.
    const RigidBody* above = s.boxes[side.physicsIndex].bodyAbove();
    if (above && above->physicsIndex != UINT32_MAX) collect(above->object());
}

}  // namespace pf
