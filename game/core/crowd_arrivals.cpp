// What a member does in the frame its run ends, before the run law writes its end point.
#include "game/core/crowd_controller.h"

#include <string>

#include "game/meta/audio_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace game {

void CrowdController::arrive(int fromState) {
    switch (fromState) {
        case 1: arrivePlank(); break;
        case 3: arriveFight(); break;
        case 4: arriveQueenCharge(); break;
        case 5: arriveWinRing(); break;
        case 6: arriveWall(); break;
        case 8: arriveMerge(); break;
        case 10: arriveTrail(); break;
        case 12: arriveSaw(); break;
        default: break;  // regroup and slot legs have no arrival action
    }
}

void CrowdController::arrivePlank() {
    play("bridge_pose");
    playSlot(audioManager, kSlotPlank);
    object().turn(pf::Vec3::up(), -90);
    countDownRedGate();
}

void CrowdController::arriveFight() {
    play("fight1");
    startRoutine(ChangeToDead(&object(), 1, true));
    startRoutine(ChangeToDead(attackTarget, 1, false));
}

void CrowdController::arriveQueenCharge() {
    play("fight1");
    object().setEuler({0, targetDegree - 90, 0});
}

void CrowdController::arriveWinRing() {
    play(tipeAnim.str());
    bool hails = tipeAnim.str().find("hail") != std::string::npos;
    object().setEuler({0, targetDegree + (hails ? -90.f : 90.f), 0});
}

void CrowdController::arriveWall() {
    std::string pose = "breakWall_Pose" + std::to_string(engine().random.range(1, 4));
    play(pose);
    if (auto* body = object().get<pf::RigidBody>()) {
        body->constraints = 0;
        body->setKinematic(false);
        if (wallSuccess) body->addForce({0, 0, 1200});
    }
    if (auto* box = object().get<pf::BoxVolume>()) box->setEnabled(false);
    if (pf::SceneObject* gymnist = object().childNamed("gymnist"))
        if (auto* box = gymnist->get<pf::BoxVolume>()) box->setEnabled(true);
}

void CrowdController::arriveTrail() {
    play("bridge_pose");
    object().turn(pf::Vec3::up(), 180);
}

// A saw stand's victim faces the stand, struggles a moment and dies like a fighter.
void CrowdController::arriveSaw() {
    play("fight1");
    object().setEuler({0, targetDegree - 90, 0});
    startRoutine(ChangeToDead(&object(), 1, true));
}

}  // namespace game
