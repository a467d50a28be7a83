#include "platform/content/registry.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace pf {

void registerPhysicsComponents(Registry& reg) {
    reg.add<BoxVolume>()
        .field<&BoxVolume::center>("center")
        .field<&BoxVolume::size>("size")
        .field<&BoxVolume::isTrigger>("isTrigger")
        .field<&BoxVolume::layer>("layer")
        .field<&BoxVolume::collidesWith>("collidesWith");
    reg.add<RigidBody>()
        .field<&RigidBody::mass>("mass")
        .field<&RigidBody::drag>("drag")
        .field<&RigidBody::angularDrag>("angularDrag")
        .field<&RigidBody::useGravity>("useGravity")
        .field<&RigidBody::isKinematic>("isKinematic")
        .field<&RigidBody::velocity>("velocity")
        .field<&RigidBody::angularVelocity>("angularVelocity")
        .field<&RigidBody::constraints>("constraints");
}

}  // namespace pf
