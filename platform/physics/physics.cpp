#include "platform/physics/physics.h"

#include "platform/physics/box_volume.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace pf {

Physics::Physics() : state_(new PhysicsState) {}
Physics::~Physics() { delete state_; }

// ---- registration ----

void Physics::add(BoxVolume* box) {
    if (!box || box->physicsIndex != UINT32_MAX || !box->live()) return;
    PhysicsState& s = *state_;
    std::uint32_t slot;
    if (!s.freeBoxSlots.empty()) {
        slot = s.freeBoxSlots.back();
        s.freeBoxSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(s.boxes.size());
        s.boxes.grow();
    }
    s.boxes[slot] = BoxSlot{};
    s.boxes[slot].box = box;
    box->physicsIndex = slot;
    ++s.liveBoxes;
}

void Physics::relisted(Component& c) {
    static const ComponentType* boxType = &ComponentType::of<BoxVolume>();
    if (&c.type() != boxType) return;
    auto& box = static_cast<BoxVolume&>(c);
    // Before onCreated the box is not yet part of the world: onCreated adds it then.
    if (box.created) add(&box);
}

void Physics::remove(BoxVolume* box) {
    if (!box || box->physicsIndex == UINT32_MAX) return;
    PhysicsState& s = *state_;
    if (s.quiet && !s.delivering) {
        // A whole scene going: nobody hears its ends, and its pairs go in one pass when the
        // quiet is over instead of a pass over all pairs for every box.
        release(box->physicsIndex);
        s.events.clear();
        s.pairsOfGoneBoxes = true;
        return;
    }
    endContactsOf(box->physicsIndex);
    release(box->physicsIndex);
    if (!s.delivering) deliverContacts();
}

// The slot waits a step before it is handed out again (see PhysicsState).
void Physics::release(std::uint32_t slot) {
    PhysicsState& s = *state_;
    BoxSlot& b = s.boxes[slot];
    b.box->physicsIndex = UINT32_MAX;
    b.box = nullptr;
    b.body = nullptr;
    b.wanted = ListNone;
    s.retiredBoxSlots.push_back(slot);
    --s.liveBoxes;
}

void Physics::setQuiet(bool on) {
    PhysicsState& s = *state_;
    s.quiet = on;
    if (on || !s.pairsOfGoneBoxes) return;
    std::erase_if(s.touching, [&s](const TouchingPair& p) { return !s.boxes[p.trigger].box || !s.boxes[p.other].box; });
    s.pairsOfGoneBoxes = false;
}

void Physics::add(RigidBody* body) {
    if (!body || body->physicsIndex != UINT32_MAX) return;
    PhysicsState& s = *state_;
    std::uint32_t slot;
    if (!s.freeBodySlots.empty()) {
        slot = s.freeBodySlots.back();
        s.freeBodySlots.pop_back();
        s.bodies[slot] = body;
    } else {
        slot = static_cast<std::uint32_t>(s.bodies.size());
        s.bodies.push_back(body);
        s.bodyKinds.push_back(0);
    }
    body->physicsIndex = slot;
    // Forces may have been added before it was registered: the first step looks.
    s.bodyKinds[slot] = std::uint8_t((body->isKinematic() ? BodyKinematic : 0) | BodyForced);
    ++s.bodiesVersion;
}

void Physics::remove(RigidBody* body) {
    if (!body || body->physicsIndex == UINT32_MAX) return;
    state_->bodies[body->physicsIndex] = nullptr;
    state_->bodyKinds[body->physicsIndex] = 0;
    state_->freeBodySlots.push_back(body->physicsIndex);
    body->physicsIndex = UINT32_MAX;
    ++state_->bodiesVersion;
}

void Physics::kindChanged(const RigidBody& body) {
    std::uint8_t& kind = state_->bodyKinds[body.physicsIndex];
    kind = std::uint8_t((kind & ~BodyKinematic) | (body.isKinematic() ? BodyKinematic : 0));
}

void Physics::forcesAdded(const RigidBody& body) { state_->bodyKinds[body.physicsIndex] |= BodyForced; }

std::size_t Physics::boxCount() const { return state_->liveBoxes; }
std::size_t Physics::slotCount() const { return state_->boxes.size(); }
std::size_t Physics::touchingCount() const { return state_->touching.size(); }

// ---- the step ----

void Physics::step(float dt) {
    PhysicsState& s = *state_;
    begun_.clear();
    ended_.clear();
    integrateBodies(dt);
    s.staticMoved = false;
    s.hooksAtGather = detail::componentHookGains.load(std::memory_order_relaxed);
    gatherBoxes();
    s.broad.rebuild(s.boxes, s.staticMoved);
    // Only now can no sweep entry still name a freed slot.
    s.freeBoxSlots.insert(s.freeBoxSlots.end(), s.retiredBoxSlots.begin(), s.retiredBoxSlots.end());
    s.retiredBoxSlots.clear();
    findPairs();
    resolveCollisions();
    updateContacts();
}

namespace {
// The body a box moves with as bodyOf finds it, remembered in the slot. Still good while the
// registered bodies stay the same and either the body sits on the box's object or its parent
// (nothing between to check), or the box's transform version shows that neither the object
// nor any ancestor was moved to another parent since the bounds were read: a new parent
// anywhere above changes the world transform below. Standing boxes thus keep their body for
// free, and boxes moving with their own body never walk the ancestors. Beside the gathering,
// which asks for it for every box each step, so that the common case is inlined there.
RigidBody* cachedBodyOf(BoxSlot& slot, std::uint32_t bodiesVersion) {
    const SceneObject& o = slot.box->object();
    if (slot.bodiesVersion == bodiesVersion) {
        if (slot.bodyOnObject) return slot.body;  // without reaching into the body
        if (slot.body && &slot.body->object() == o.parent()) return slot.body;
        if (slot.boundsKnown && slot.boundsVersion == o.transformVersion()) return slot.body;
    }
    slot.body = bodyOf(*slot.box);
    slot.bodiesVersion = bodiesVersion;
    slot.bodyIndex = slot.body ? slot.body->physicsIndex : UINT32_MAX;
    slot.bodyOnObject = slot.body && &slot.body->object() == &o;
    return slot.body;
}

// True when the bounds had to be worked out again.
bool refreshBounds(BoxSlot& slot, const BoxVolume& box) {
    const SceneObject& o = box.object();
    if (slot.boundsKnown && slot.boundsVersion == o.transformVersion() && slot.boundsCenter == box.center &&
        slot.boundsSize == box.size)
        return false;
    box.bounds(slot.lo, slot.hi);  // reads the world transform, so the version is current now
    slot.boundsVersion = o.transformVersion();
    slot.boundsCenter = box.center;
    slot.boundsSize = box.size;
    slot.boundsKnown = true;
    return true;
}
}  // namespace

void Physics::gatherBoxes() {
    // The boxes of a big crowd are scattered over the heap: ask for the ones a few slots
    // ahead (and then their objects) before they are needed, as the frame loop does.
    constexpr std::size_t kAhead = 16, kObjectAhead = 8;
    state_->boxes.forEachBlock([this](BoxSlot* block, std::size_t n, std::uint32_t first) {
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kAhead < n && block[i + kAhead].box) __builtin_prefetch(block[i + kAhead].box);
            if (i + kObjectAhead < n && block[i + kObjectAhead].box)
                __builtin_prefetch(&block[i + kObjectAhead].box->object());
            gather(block[i], first + std::uint32_t(i));
            state_->broad.note(block[i], first + std::uint32_t(i));
        }
    });
}

void Physics::gather(BoxSlot& slot, std::uint32_t index) {
    BoxVolume* box = slot.box;
    // Destroyed boxes have left already: enabled on an active object is live.
    if (!box || !box->enabled() || !box->object().activeInHierarchy()) {
        // An idle box keeps its slot for the step that ends its contacts (their ends are
        // delivered while it still has it); once out of the sweep it gives the slot up and
        // takes one again when it is enabled or activated.
        if (box && slot.listed == ListNone) release(index);
        else slot.wanted = ListNone;
        slot.mayHearEnds = true;  // it may be live again by the time an end is told
        return;
    }
    slot.body = cachedBodyOf(slot, state_->bodiesVersion);
    std::uint8_t hooks = box->object().componentHooks();
    if (const RigidBody* above = slot.bodyAbove()) hooks |= above->object().componentHooks();
    slot.mayHearEnds = (hooks & HookContactEnd) != 0;
    const bool kinematic = slot.body && (state_->bodyKinds[slot.bodyIndex] & BodyKinematic);
    // A sleeping body's solid box stands like one without a body until the body wakes.
    const bool asleep = slot.body && !kinematic && slot.body->isSleeping();
    if (box->isTrigger) slot.wanted = slot.body ? ListMovingTriggers : ListStaticTriggers;
    else if (!slot.body || asleep) slot.wanted = ListStaticSolids;
    else slot.wanted = kinematic ? ListMovingSolids : ListDynamic;
    if (!refreshBounds(slot, *box)) return;
    if (!slot.body) state_->staticMoved = true;
    else if (asleep) wokenByMove(*slot.body);
}

// A sleeper that the game moved (a rig carried on by its mover) must fall again where it
// now stands; one held on every axis stays asleep where it was put.
void Physics::wokenByMove(RigidBody& body) {
    state_->staticMoved = true;
    // The step it fell asleep in, its bounds still catch up with the last push out of
    // whatever it lies on; only a move after that is the game's.
    if (body.stillSteps == 0) {
        body.stillSteps = 1;
        return;
    }
    if ((body.sleepState & RigidBody::SleepMask) != RigidBody::Held) body.wakeUp();
}

}  // namespace pf
