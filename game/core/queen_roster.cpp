// The roster: paced spawning onto ring slots, the cursor's step back when a follower leaves,
// and the routines that act on the whole crowd at once.
#include <cmath>
#include <numbers>
#include <string>

#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/meta/audio_manager.h"
#include "platform/engine/engine.h"

namespace game {

namespace {

constexpr float kSpawnInterval = 0.02f;

}  // namespace

pf::Vec3 QueenHandler::slotPosition(float degrees, float radius) {
    const float theta = (degrees - 90) * std::numbers::pi_v<float> / 180;
    return {radius * std::cos(theta), 0, radius * std::sin(theta) - 1};
}

void QueenHandler::advanceRing() {
    if (curSudut < 360) return;
    curSudut = 0;
    if (stepSudut == 360) {  // the centre slot has just been filled
        stepSudut = 90;
        radiusGroup = 0.5f;
    } else {
        stepSudut *= 0.5f;
        radiusGroup += 1;
    }
}

void QueenHandler::TrySpawnCrowd() {
    timerDelaySpawn += engine().time.frameTime;
    if (timerDelaySpawn < kSpawnInterval || targetSizeToCreate <= 0) return;
    engine().log.line("create: " + std::to_string(targetSizeToCreate));
    timerDelaySpawn = 0;
    if (targetSizeToCreate < countToMake) {
        countToMake = targetSizeToCreate;
        targetSizeToCreate = 0;
    } else {
        targetSizeToCreate -= countToMake;
    }
    playSound(kSlotSpawn);  // once per tick, whatever the batch
    for (int i = 0; i < countToMake; ++i) {
        pf::SceneObject* member = takeSpareMember();
        if (!member) return;  // no crowd group or no template: nobody can join
        placeMember(*member);
    }
}

pf::SceneObject* QueenHandler::takeSpareMember() {
    if (!CrowdGroup) return nullptr;
    if (crowdPool.empty())
        return PrefabCrowd ? &world().instantiateAsChild(*PrefabCrowd, CrowdGroup) : nullptr;
    pf::SceneObject* member = crowdPool.back();
    crowdPool.pop_back();
    return member;
}

void QueenHandler::placeMember(pf::SceneObject& member) {
    const pf::Vec3 slot = slotPosition(curSudut, radiusGroup);
    CrowdController* controller = controllerOf(&member);
    if (controller) {
        controller->setEnabled(true);
        controller->setBaseLocalPosition(slot, slot);
    }
    ++groupSize;
    if (uiQueenCount) uiQueenCount->setActive(true);
    showCount();
    listCrowd.push_back(&member);
    setChildActive(&member, "ps_changeColor 2", true);
    curSudut += stepSudut;
    // A follower joining during a bridge narrows like the others (at once past the mark).
    if (controller && bridgeIn) controller->TriggerShrinkWidth(bridgeXPosition, bridgeZPosition, 0);
    else if (controller && bridgeMark) controller->TriggerShrinkWidth(bridgeXPosition, bridgeZPosition, 2);
    advanceRing();
}

void QueenHandler::minusGroupSize() {
    --groupSize;
    // The size to wait for (a wall waits until the crowd reaches it) loses the follower too;
    // otherwise a follower taken by a gate, saw or enemy would keep the wall waiting for good.
    --currentGroupSize;
    if (curSudut != 0) {
        curSudut -= stepSudut;
    } else {
        // The ring being filled is still empty: step back into the previous one.
        stepSudut *= 2;
        radiusGroup -= 1;
        if (radiusGroup < 0) {
            stepSudut = 360;
            radiusGroup = 0;
        }
        curSudut = 360 - stepSudut;
    }
    showCount();
    if (groupSize == 0 && uiQueenCount) uiQueenCount->setActive(false);
}

void QueenHandler::showCount() {
    if (uiQueenCount) setLabelText(uiQueenCount->childNamed("Text"), std::to_string(groupSize));
}

pf::SceneObject* QueenHandler::takeTailMember() {
    if (listCrowd.empty()) return nullptr;
    pf::SceneObject* member = listCrowd.back();
    listCrowd.pop_back();
    return member;
}

pf::Routine QueenHandler::RefreshCrowd() {
    stepSudut = 360;
    curSudut = 0;
    radiusGroup = 0;
    for (pf::SceneObject* member : listCrowd) {
        const pf::Vec3 slot = slotPosition(curSudut, radiusGroup);
        if (CrowdGroup) member->setParent(CrowdGroup, true);
        playState(member, "walk_sexy");
        if (CrowdController* controller = controllerOf(member))
            controller->setBaseLocalPosition2(pf::Vec3::zero(), slot, 0);
        member->turn(pf::Vec3::up(), 180);
        curSudut += stepSudut;
        advanceRing();
    }
    co_await pf::endOfFrame();
}

pf::Routine QueenHandler::ResetPosCrowd() {
    co_await pf::seconds(0.25f);
    if (!CrowdGroup) co_return;
    const pf::Vec3 local = CrowdGroup->localPosition();
    CrowdGroup->setLocalPosition({local.x, object().localPosition().y, local.z});
}

pf::Routine QueenHandler::AllCrowdJump() {
    for (pf::SceneObject* member : listCrowd)
        if (CrowdController* controller = controllerOf(member))
            controller->TryMoveMeToTarget(object().position());
    co_await pf::seconds(0.1f);
}

}  // namespace game
