/*
 * Adds speedZ times the step length to world z: 10 over 0.02 s gives 0.2.
 */
#include "game/core/z_mover.h"

#include "platform/engine/engine.h"

namespace game {

void ZMover::onPhysicsStep() {
    pf::Vec3 p = object().position();
    p.z += speedZ * engine().time.physicsStep();
    object().setPosition(p);
}

}  // namespace game
