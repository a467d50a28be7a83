// Placeholder until the box physics lands: nothing moves, nothing touches.
#include "platform/physics/box_volume.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace pf {
// Holds nothing: adding, removing and stepping leave no trace, and both counts stay 0.
struct Physics::State {};
Physics::Physics() : state_(new State) {}
Physics::~Physics() { delete state_; }
void Physics::add(BoxVolume*) {}
void Physics::remove(BoxVolume*) {}
void Physics::add(RigidBody*) {}
void Physics::remove(RigidBody*) {}
void Physics::step(float) {}
void Physics::deliverContacts() {}
std::size_t Physics::boxCount() const { return 0; }
std::size_t Physics::touchingCount() const { return 0; }
void BoxVolume::onCreated() {}
void BoxVolume::onDestroyed() {}
RigidBody* BoxVolume::body() const { return nullptr; }
// Both corners fall on the object's position, so the box has no extent here, whatever its size and
// center.
void BoxVolume::bounds(Vec3& lo, Vec3& hi) const { lo = hi = object().position(); }
void RigidBody::addForce(Vec3 f) { force_ += f; }
void RigidBody::addTorque(Vec3 t) { torque_ += t; }
// The point is ignored: the force gathers just as in addForce and adds no torque.
void RigidBody::addForceAtPosition(Vec3 f, Vec3) { force_ += f; }
void RigidBody::onCreated() {}
void RigidBody::onDestroyed() {}
}  // namespace pf
