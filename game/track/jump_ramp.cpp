/*
 * Throws the queen's rig into a jump when she touches the ramp. The contact reports the queen, but
 * the body and the mover are looked up on her parent, whose forward speed sets the upward throw.
 */
#include "game/track/jump_ramp.h"

#include <cmath>

#include "game/core/z_mover.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace game {

float JumpRamp::launchSpeed(float length, float speedZ, float gravity) {
    // Negated tests also turn NaN away, since it fails every comparison.
    if (!(speedZ > 0) || !(length > 0) || !(gravity > 0)) return 0;
    // Rise and fall take equal halves of the flight: 24 units at speed 8 last 3 s, so gravity 10
    // needs 15 upwards.
    const float up = gravity * (length / speedZ) / 2;
    return std::isfinite(up) ? up : 0;  // a throw to the sky is no jump
}

void JumpRamp::onContactBegin(pf::BoxVolume& other) {
    pf::SceneObject& queen = other.object();
    if (!queen.hasTag("Queen")) return;
    pf::SceneObject* rig = queen.parent();
    auto* body = rig ? rig->get<pf::RigidBody>() : nullptr;
    auto* mover = rig ? rig->get<ZMover>() : nullptr;
    if (!body || body->isKinematic() || !body->useGravity || !mover || !mover->enabled()) return;
    const float up = launchSpeed(length, mover->speedZ, std::fabs(engine().physics.gravity.y));
    if (up > 0) body->velocity = {body->velocity.x, up, body->velocity.z};
}

}  // namespace game
