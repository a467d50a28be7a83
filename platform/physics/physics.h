#pragma once
// The physics of boxes: dynamic bodies fall, collide with solid boxes whose collision layers
// meet theirs (collision_layers.h) and rest on them, a stack from the ground up; trigger
// contacts begin and end between a trigger and any other box when at least one of the two
// moves with a rigid body. Contacts are gathered per step and delivered after it. A dynamic
// body that nothing can move sleeps (rigid_body.h) and stands among the static boxes.
//
// Boxes and bodies register themselves when created and leave when destroyed. A box holds a
// slot only while it can take part (enabled, on an active object): one that goes idle ends
// its contacts at the next step and gives its slot up at the step after, and takes a slot
// again when the world lists it anew. The same inputs give the same steps: everything runs
// in slot order, and slots are handed out in the order boxes come to take part.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

class BoxVolume;
class Component;
class RigidBody;
struct PhysicsState;
struct ContactEvent;
struct BoxSlot;
struct TouchingPair;

struct Contact {
    BoxVolume* trigger;
    BoxVolume* other;
};

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity{0, -9.81f, 0};
    // A dynamic body never spins faster than this (degrees per second: 7 radians), so that
    // a hard push far from its centre turns it over instead of whirling it.
    float maxAngularSpeed = 401.07f;
    // A dynamic body that has fallen below this height has left the level: it sleeps for good
    // (until a force wakes it) instead of falling and being swept for ever.
    float sleepBelowY = -60;
    // How fast a body sliding or rolling on something below it slows down, per second.
    float groundFriction = 2.5f, groundSpinFriction = 6;

    // A box that cannot take part now (disabled, on an inactive object) gets no slot.
    void add(BoxVolume* box);
    // A box that leaves while touching ends its contacts at once: the survivors hear it,
    // the leaving side does not (inside a delivery, after the callback that removed it).
    void remove(BoxVolume* box);
    // The world lists a component again (it was enabled, or its object made active): a box
    // among them that was created takes a slot.
    void relisted(Component& c);
    void add(RigidBody* body);
    void remove(RigidBody* body);
    // What a registered body tells of itself: it became kinematic or dynamic; forces were
    // added to it.
    void kindChanged(const RigidBody& body);
    void forcesAdded(const RigidBody& body);
    // While quiet, boxes that leave end their contacts without telling anyone: when a whole
    // scene goes, its components are not called back while it is being torn down.
    void setQuiet(bool on);

    // Moves the bodies by dt and finds which trigger contacts began and ended.
    void step(float dt);
    // Calls onContactBegin / onContactEnd on the live components of both sides (and of a
    // side's body object when the body sits on an ancestor). Callbacks may enable, disable,
    // create and destroy boxes: the calls are collected first and each checks liveness.
    void deliverContacts();

    // What the last step found; the pointers are valid until the frame's destroys.
    const std::vector<Contact>& begun() const { return begun_; }
    const std::vector<Contact>& ended() const { return ended_; }
    std::size_t boxCount() const;       // boxes holding a slot
    std::size_t slotCount() const;      // slots, free ones included
    std::size_t touchingCount() const;  // trigger contacts in progress

private:
    void integrateBodies(float dt);
    void gatherBoxes();
    void gather(BoxSlot& slot, std::uint32_t index);
    void wokenByMove(RigidBody& body);
    void findPairs();
    void resolveCollisions();
    void resolve(BoxSlot& moving, BoxSlot& against);
    void settle(RigidBody& b, float dt);
    void updateContacts();
    void queue(const TouchingPair& pair, bool begin);
    void endContactsOf(std::uint32_t slot);
    void release(std::uint32_t slot);
    void prefetchDelivery(std::size_t cursor);
    void deliver(const ContactEvent& e);
    void collectListeners(BoxVolume& side, BoxVolume& other, std::uint8_t hook);

    PhysicsState* state_;
    std::vector<Contact> begun_, ended_;
};

}  // namespace pf
