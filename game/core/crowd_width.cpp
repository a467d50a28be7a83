/*
 * Blends the half width that stepFollow clamps a follower to: a bridge narrows it over at most a
 * second, advanced before each follow step, and leaving restores it at once.
 */
#include "game/core/crowd_controller.h"

#include "platform/engine/engine.h"

namespace game {

void CrowdController::UpdateWidth() {
    if (!changeWidth) return;
    timeChangeWidth += engine().time.frameTime;
    if (timeChangeWidth > 1) {
        // The assignment below still runs this frame, so the width lands on its target.
        changeWidth = false;
        timeChangeWidth = 1;
    }
    widthSize = startWidth + (targetWidth - startWidth) * pf::clamp01(timeChangeWidth);
}

void CrowdController::TriggerShrinkWidth(float bridgeX, float bridgeZ, float timeChangeStart) {
    ShrinkWidth(timeChangeStart);
    centerX = bridgeX;
    bridgeZStart = bridgeZ;
    bridgeIn = true;
}

void CrowdController::ShrinkWidth(float timeChangeStart) {
    changeWidth = true;
    targetWidth = kBridgeHalfWidth;
    startWidth = widthSize;
    // A start of 0.5 begins halfway: from 8.76 towards 1.5, that is 5.13.
    timeChangeWidth = timeChangeStart;
}

void CrowdController::ExpandWidth() {
    targetWidth = startWidth = widthSize = kTrackHalfWidth;
    changeWidth = false;
    timeChangeWidth = 0;
}

// The member has left the bridge: the funnel ends and the full track width is back at once.
void CrowdController::endBridgeFunnel() {
    bridgeIn = false;
    ExpandWidth();
    centerX = 0;
}

}  // namespace game
