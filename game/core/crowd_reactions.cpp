// The member's own trigger contacts: tested in a fixed order, only the first match acts.
#include "game/core/crowd_controller.h"

#include "game/core/scene_effects.h"
#include "game/meta/audio_manager.h"
#include "platform/physics/box_volume.h"
#include "platform/scene/scene_object.h"

namespace game {

void CrowdController::onContactBegin(pf::BoxVolume& other) {
    pf::SceneObject& hit = other.object();
    const std::string& tag = hit.tag();
    if (tag == "RewardBox")
        onRewardBox(hit);
    else if (tag == "MoveMid")
        return;
    else if (tag == "BridgeOut")
        endBridgeFunnel();
    else if (tag == "Diamond")
        onDiamond(hit);
    else if (tag == "RedGateBridge")
        onRedGate(hit);
}

// Members below the box's top step off the pyramid and pose; the others walk on with it.
void CrowdController::onRewardBox(pf::SceneObject& box) {
    if (object().position().y < box.position().y - 1) {
        detach();
        play("cheerlead_Pose");
    } else {
        play("cheerlead_Walk");
    }
}

void CrowdController::onDiamond(pf::SceneObject& diamond) {
    playOn(diamond.parent(), "diamond_get");
    playSlot(audioManager, kSlotDiamond);
}

}  // namespace game
