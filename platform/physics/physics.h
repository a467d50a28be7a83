#pragma once
// The physics of boxes: dynamic bodies fall, collide with solid boxes and rest on them;
// trigger contacts begin and end between a trigger and any other box when at least one of
// the two moves with a rigid body. Contacts are gathered per step and delivered after it.
//
// Boxes and bodies register themselves when created and leave when destroyed; a disabled
// box, or one on an inactive object, takes no part while it stays so. The same inputs give
// the same steps: everything runs in slot order, and slots are handed out in creation order.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

class BoxVolume;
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

    void add(BoxVolume* box);
    // A box that leaves while touching ends its contacts at once: the survivors hear it,
    // the leaving side does not (inside a delivery, after the callback that removed it).
    void remove(BoxVolume* box);
    void add(RigidBody* body);
    void remove(RigidBody* body);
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
    std::size_t boxCount() const;       // registered boxes
    std::size_t touchingCount() const;  // trigger contacts in progress

private:
    void integrateBodies(float dt);
    void gatherBoxes();
    void findPairs();
    void resolveCollisions();
    void resolve(BoxSlot& moving, BoxSlot& against);
    void updateContacts();
    void queue(const TouchingPair& pair, bool begin);
    void endContactsOf(std::uint32_t slot);
    void deliver(const ContactEvent& e);
    void collectListeners(BoxVolume& side, BoxVolume& other);

    PhysicsState* state_;
    std::vector<Contact> begun_, ended_;
};

}  // namespace pf
