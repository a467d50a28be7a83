#include "platform/physics/rigid_body.h"

#include "platform/engine/engine.h"

namespace pf {

void RigidBody::onCreated() { engine().physics.add(this); }
void RigidBody::onDestroyed() { engine().physics.remove(this); }

void RigidBody::addForce(Vec3 force) {
    force_ += force;
    wakeUp();
}

void RigidBody::addTorque(Vec3 torque) {
    torque_ += torque;
    wakeUp();
}

void RigidBody::sleep(Sleep why) {
    sleepState = why;
    stillSteps = 0;
    velocity = {};
    angularVelocity = {};
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint) {
    // About the body's origin, which stands in for its centre of mass.
    wakeUp();
    force_ += force;
    torque_ += cross(worldPoint - object().position(), force);
}

}  // namespace pf
