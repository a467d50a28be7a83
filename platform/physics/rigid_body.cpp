#include "platform/physics/rigid_body.h"

#include "platform/engine/engine.h"

namespace pf {

void RigidBody::onCreated() { engine().physics.add(this); }
void RigidBody::onDestroyed() { engine().physics.remove(this); }

void RigidBody::registerFields(ComponentType& type) {
    type.field<&RigidBody::mass>("mass")
        .field<&RigidBody::drag>("drag")
        .field<&RigidBody::angularDrag>("angularDrag")
        .field<&RigidBody::useGravity>("useGravity")
        .field<&RigidBody::isKinematic_>("isKinematic")
        .field<&RigidBody::velocity>("velocity")
        .field<&RigidBody::angularVelocity>("angularVelocity")
        .field<&RigidBody::constraints>("constraints");
}

void RigidBody::setKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (physicsIndex != UINT32_MAX) engine().physics.kindChanged(*this);
}

// A kinematic body's forces are dropped at the next step; the physics only looks at the
// bodies that have some.
void RigidBody::noteForces() {
    if (physicsIndex != UINT32_MAX) engine().physics.forcesAdded(*this);
}

void RigidBody::addForce(Vec3 force) {
    force_ += force;
    noteForces();
    wakeUp();
}

void RigidBody::addTorque(Vec3 torque) {
    torque_ += torque;
    noteForces();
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
    noteForces();
}

}  // namespace pf
