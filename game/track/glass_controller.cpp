/*
 * Breaks a glass panel under the queen: the first contact by an object tagged Queen gives the
 * panel a rigid body, shows the shatter effect and sends it down with a sound.
 */
#include "game/track/glass_controller.h"

#include "game/meta/audio_manager.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"

namespace game {

void GlassController::onStart() {
    audioManager = findAudioManager(world());
}

void GlassController::onContactBegin(pf::BoxVolume& other) {
    pf::SceneObject& queen = other.object();
    if (!queen.hasTag("Queen") || isFalling) return;
    isFalling = true;
    // The velocity set below needs this body, which the panel gains only on breaking.
    auto* body = object().add<pf::RigidBody>();
    if (vfxPecah) {
        const pf::Vec3 q = queen.position();
        vfxPecah->setPosition({q.x, q.y - kShatterBelowQueen, q.z});
        vfxPecah->setActive(true);
    }
    body->velocity = {body->velocity.x, -kDropSpeed, body->velocity.z};
    playSlot(audioManager, kSlotGlass);
}

}  // namespace game
