// The queen's side of a bridge: she marches while she feeds it one follower at a time from
// the tail of her crowd, and she settles the red gate's count when she reaches it.
#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/track/bridge_controller.h"
#include "game/track/gate_handler.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"
#include "platform/look/trail.h"
#include "platform/physics/box_volume.h"

namespace game {

namespace {

constexpr float kFeedInterval = 0.1f;       // seconds between two followers sent
constexpr float kFirstFeedHeadStart = 0.2f; // so that the first one goes at the next frame

void setTrail(pf::Trail* trail, bool on) {
    if (trail) trail->setEmitting(on);
}

// Finds the same child by name as counterOf does for the members, so the two names must change
// together. Null when the child or its GateHandler is missing.
GateHandler* redGateCounter(pf::SceneObject& redGate) {
    pf::SceneObject* holder = redGate.childNamed("ParentGate_red_bridge");
    return holder ? holder->get<GateHandler>() : nullptr;
}

}  // namespace

// Arms the feeding; BridgeFeedingStep does the sending frame by frame from the values stored here.
void QueenHandler::ReactToBridgeIn(pf::BoxVolume& other) {
    pf::SceneObject* bridgeObject = other.object().parent();
    BridgeController* bridge = bridgeObject ? bridgeObject->get<BridgeController>() : nullptr;
    if (!bridge) return;
    newBridge = false;
    bridgeEncounteredSize = bridge->size;
    timeDelayBridge = kFirstFeedHeadStart;
    // Carries on from the planks already laid, so touching the same bridge again doesn't start it
    // over.
    bridgeBuilt = bridge->builted;
    const pf::Vec3 at = bridgeObject->position();
    bridgeXPosition = at.x;
    bridgeIn = true;
    bridgeZPosition = at.z - static_cast<float>(bridgeEncounteredSize);
    playState(&object(), "queen_walk_marching");
    setTrail(TrailParticle, true);
    encounteredBridge = bridge;
    for (pf::SceneObject* member : listCrowd)
        if (CrowdController* controller = controllerOf(member))
            controller->TriggerShrinkWidth(at.x, bridgeZPosition, 0);
}

void QueenHandler::ReactToBridgeMark(pf::BoxVolume&) {
    // Set even for a full bridge: from here on the end of the approach contact no longer stops the
    // march or the feeding.
    bridgeMark = true;
    if (bridgeBuilt >= bridgeEncounteredSize) return;
    playState(&object(), "queen_walk_marching");
    setTrail(TrailParticle, true);
}

void QueenHandler::ReactToBridgeInEnded(pf::BoxVolume&) {
    bridgeIn = false;
    if (bridgeMark) return;
    playState(&object(), "walk_sexy");
    setTrail(TrailParticle, false);
}

void QueenHandler::ReactToBridge(pf::BoxVolume&) {
    bridgeIn = !bridgeIn;
}

void QueenHandler::ReactToBridgeOut(pf::BoxVolume&) {
    newBridge = true;
    bridgeMark = false;
    bridgeIn = false;
    playState(&object(), "walk_sexy");
    setTrail(TrailParticle, false);
}

void QueenHandler::BridgeFeedingStep() {
    if (!bridgeIn && !bridgeMark) return;
    timeDelayBridge += engine().time.frameTime;
    // The timer restarts from zero and one call sends at most one follower: with frames of 0.04 s
    // one leaves on every third frame, at 0.12 s.
    if (timeDelayBridge < kFeedInterval) return;
    if (bridgeBuilt >= bridgeEncounteredSize) return;
    if (groupSize < 1) return;
    pf::SceneObject* member = takeTailMember();
    if (!member) return;
    // Uses the count before this plank is added. With planks 2 long and a start at z 40, the first
    // three go to 41, 43 and 45.
    const pf::Vec3 plank{bridgeXPosition, 0,
                         bridgeZPosition + BridgeController::kPlankLength * static_cast<float>(bridgeBuilt) + 1};
    if (CrowdController* controller = controllerOf(member)) controller->MoveToBridge(plank, 0);
    timeDelayBridge = 0;
    bridgeBuilt += 1;
    minusGroupSize();
    currentGroupSize = groupSize;
    if (encounteredBridge) {
        // The flag tells whether the planks laid plus the followers left can finish the bridge: 4
        // laid and 6 left suffice for 10. Both counts must be updated first, or the follower just
        // sent is counted wrongly.
        encounteredBridge->ChangeColliderSize(bridgeBuilt, bridgeBuilt + groupSize >= bridgeEncounteredSize);
        encounteredBridge->builted = bridgeBuilt;
    }
}

void QueenHandler::ReactToRedGateBridge(pf::BoxVolume& other) {
    if (encounteredBridge) encounteredBridge->forceRefreshNumber();
    if (GateHandler* counter = redGateCounter(other.object()))
        if (counter->quantity == 0)
            if (auto* opening = counter->object().get<pf::AnimationPlayer>()) opening->setEnabled(true);
    // Cleared together: until a member touches another red gate, countDownRedGate collects new
    // planks in temporaryMinus, and leftovers from this bridge would be charged to that gate.
    activeBridge = nullptr;
    temporaryMinus = 0;
}

}  // namespace game
