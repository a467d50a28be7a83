// The member's own trigger contacts: tested in a fixed order, only the first match acts.
#include "game/core/crowd_controller.h"

#include "game/core/scene_effects.h"
#include "game/meta/audio_manager.h"
#include "platform/physics/box_volume.h"
#include "platform/scene/scene_object.h"

namespace game {

void CrowdController::onContactBegin(pf::BoxVolume& other) {
    // Interned once: a big crowd passes hundreds of triggers a step.
    static const pf::Name kRewardBox("RewardBox"), kMoveMid("MoveMid"), kBridgeOut("BridgeOut"),
        kDiamond("Diamond"), kRedGateBridge("RedGateBridge");
    pf::SceneObject& hit = other.object();
    const pf::Name tag = hit.tagId();
    if (tag == kRewardBox)
        onRewardBox(hit);
    else if (tag == kMoveMid)
        return;
    else if (tag == kBridgeOut)
        endBridgeFunnel();
    else if (tag == kDiamond)
        onDiamond(hit);
    else if (tag == kRedGateBridge)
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
