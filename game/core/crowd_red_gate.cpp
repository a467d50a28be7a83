// The member's part in counting down a bridge's red gate, and in the merge into the queen.
#include "game/core/crowd_controller.h"

#include "platform/engine/engine.h"

namespace game {

void CrowdController::countDownRedGate() {}

void CrowdController::arriveMerge() {
    if (ps_crowdCombine) {
        ps_crowdCombine->setParent(nullptr, true);
        ps_crowdCombine->setActive(true);
    }
    object().setActive(false);
}

void CrowdController::onRedGate(pf::SceneObject&) {}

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

}  // namespace game
