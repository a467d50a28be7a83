#pragma once
// The physics world's own bookkeeping, shared by its source files. Boxes and bodies live in
// slots (their physicsIndex); a freed slot is reused only after the next step, so the sweep
// lists never confuse a newcomer with the box that held the slot before.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/box_slots.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/pair_index.h"

namespace pf {

class BoxVolume;
class RigidBody;
class Component;
struct ComponentType;

struct ContactEvent {
    BoxVolume* trigger;
    BoxVolume* other;
    bool begin;
    bool triggerGone = false;  // destroyed: its side hears nothing
    bool otherGone = false;
    bool cancelled = false;
    // An end that neither side's components listen for, as their hooks stood when it was
    // found (`hooksSeen`): its delivery has nothing to tell anyone while they still stand.
    bool unheard = false;
    std::uint32_t hooksSeen = 0;
};

struct Collision {
    std::uint32_t moving;   // a solid box of a dynamic body
    std::uint32_t against;  // any other solid box
};

enum BodyKind : std::uint8_t { BodyKinematic = 1, BodyForced = 2 };

struct PhysicsState {
    BoxSlots boxes;
    std::vector<std::uint32_t> freeBoxSlots, retiredBoxSlots;
    std::vector<RigidBody*> bodies;
    // Beside each body (BodyKind bits): the step passes over a kinematic body without
    // forces without reaching for it, and the gathering reads its kind here.
    std::vector<std::uint8_t> bodyKinds;
    std::vector<std::uint32_t> freeBodySlots;
    BroadPhase broad;
    bool staticMoved = false;  // this step, some box without a body got new bounds
    std::uint32_t hooksAtGather = 0;  // detail::componentHookGains when the boxes were gathered
    bool quiet = false;        // leaving boxes end their contacts unheard
    bool pairsOfGoneBoxes = false;  // touching still holds pairs of boxes that left while quiet
    PairIndex index;

    std::vector<TouchingPair> touching, current, scratchPairs;
    std::vector<Collision> collisions;
    std::vector<ContactEvent> events;
    std::vector<Component*> listeners;
    std::vector<BoxVolume*> listenerOthers;
    std::size_t deliveryCursor = 0;
    bool delivering = false;
    std::size_t liveBoxes = 0;
    std::uint32_t bodiesVersion = 1;  // changes whenever a body comes or goes
};

// The rigid body a box moves with: on its object or the nearest ancestor, registered only.
RigidBody* bodyOf(const BoxVolume& box);

}  // namespace pf
