#pragma once
// The physics of boxes: dynamic bodies fall, collide with solid boxes and rest on them;
// trigger contacts begin and end between a trigger and any other box when at least one of
// the two moves with a rigid body. Contacts are gathered per step and delivered after it.
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

class BoxVolume;
class RigidBody;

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
    void remove(BoxVolume* box);
    void add(RigidBody* body);
    void remove(RigidBody* body);

    // Moves the bodies by dt and finds which trigger contacts began and ended.
    void step(float dt);
    // Calls onContactBegin / onContactEnd on the components of both sides.
    void deliverContacts();

    const std::vector<Contact>& begun() const { return begun_; }
    const std::vector<Contact>& ended() const { return ended_; }
    std::size_t boxCount() const;
    std::size_t touchingCount() const;

private:
    struct State;
    State* state_;
    std::vector<Contact> begun_, ended_;
};

}  // namespace pf
