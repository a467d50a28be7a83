// The member's part in a bridge's red gate, which counts the planks still needed, and in
// the merge into the queen.
#include <algorithm>

#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/track/gate_handler.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

GateHandler* counterOf(pf::SceneObject* redGate) {
    pf::SceneObject* holder = redGate ? redGate->childNamed("ParentGate_red_bridge") : nullptr;
    return holder ? holder->get<GateHandler>() : nullptr;
}

// Planks laid before any member had touched the red gate are owed to it.
void settleOwedPlanks(GateHandler& gate) {
    if (QueenHandler::temporaryMinus == 0) return;
    gate.quantity -= QueenHandler::temporaryMinus;
    QueenHandler::temporaryMinus = 0;
}

}  // namespace

void CrowdController::countDownRedGate() {
    if (!QueenHandler::activeBridge) {
        QueenHandler::temporaryMinus += 1;
        engine().log.line("temporary minus");
        return;
    }
    GateHandler* gate = counterOf(QueenHandler::activeBridge);
    if (!gate) return;
    settleOwedPlanks(*gate);
    gate->quantity -= 1;
    gate->RefreshText();
}

void CrowdController::onRedGate(pf::SceneObject& redGate) {
    engine().log.line("Red Gate Bridge");
    QueenHandler::activeBridge = &redGate;
    GateHandler* gate = counterOf(&redGate);
    if (!gate || gate->quantity < 1) return;
    // Each plank is 2 long: the gate moves on by the planks still needed.
    pf::Vec3 ahead = redGate.position() + pf::Vec3{0, 0, 2.f * gate->quantity};
    startRoutine(MoveBridgeGate(&redGate, ahead));
    settleOwedPlanks(*gate);
}

pf::Routine CrowdController::MoveBridgeGate(pf::SceneObject* bridgeGate, pf::Vec3 targetPos) {
    float timer = 0;
    pf::Vec3 start = bridgeGate->position();
    co_await pf::endOfFrame();
    for (;;) {
        timer = std::min(timer + engine().time.frameTime, 0.25f);
        bridgeGate->setPosition(start + (targetPos - start) * pf::clamp01(4 * timer));
        if (timer >= 0.25f) break;
        co_await pf::endOfFrame();
    }
}

void CrowdController::arriveMerge() {
    if (ps_crowdCombine) {
        ps_crowdCombine->setParent(nullptr, true);
        ps_crowdCombine->setActive(true);
    }
    if (targetObject)
        if (auto* queen = targetObject->get<QueenHandler>()) queen->DoUpSize();
    object().setActive(false);
}

}  // namespace game
