/*
 * Declares both physics components to a registry, each field under the name that reads and writes
 * it.
 */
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
    // Its kinematic flag is private, so only the class itself can name that member here.
    RigidBody::registerFields(reg.add<RigidBody>());
}

}  // namespace pf
