// What the queen does when her trigger touches something: the tag decides, in a fixed
// order, and only the first matching tag reacts.
#include <array>
#include <string_view>

#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "game/meta/audio_manager.h"
#include "game/meta/stored_progress.h"
#include "game/meta/ui_manager.h"
#include "platform/anim/animation_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

using Reaction = void (QueenHandler::*)(pf::BoxVolume&);

struct TagReaction {
    std::string_view tag;
    Reaction react;
};

// The order of the tests is part of the rules.
const std::array<TagReaction, 19> kDispatch{{
    {"TriggerFinish", &QueenHandler::ReactToFinish},
    {"RewardBox", &QueenHandler::ReactToRewardBox},
    {"JumpTrigger", &QueenHandler::ReactToJump},
    {"LandTrigger", &QueenHandler::ReactToLanding},
    {"Gate", &QueenHandler::ReactToGate},
    {"Diamond", &QueenHandler::ReactToDiamond},
    {"TriggerSwing", &QueenHandler::ReactToSwing},
    {"ExitSwing", &QueenHandler::ReactToExitSwing},
    {"SingleEnemy", &QueenHandler::ReactToSingleEnemy},
    {"Tembok", &QueenHandler::ReactToWall},
    {"SawStand", &QueenHandler::ReactToSawStand},
    {"BridgeOut", &QueenHandler::ReactToBridgeOut},
    {"BridgeMark", &QueenHandler::ReactToBridgeMark},
    {"BridgeIn", &QueenHandler::ReactToBridgeIn},
    {"Bridge", &QueenHandler::ReactToBridge},
    {"QueenArea", &QueenHandler::ReactToNothing},
    {"BossFight", &QueenHandler::ReactToNothing},
    {"BossFight2", &QueenHandler::ReactToBossFight2},
    {"RedGateBridge", &QueenHandler::ReactToRedGateBridge},
}};

constexpr int kSawStandPlaces = 5;

}  // namespace

void QueenHandler::onContactBegin(pf::BoxVolume& other) {
    const pf::SceneObject& touched = other.object();
    for (const TagReaction& entry : kDispatch) {
        if (touched.tag() == entry.tag) {
            (this->*entry.react)(other);
            return;
        }
    }
}

void QueenHandler::onContactEnd(pf::BoxVolume& other) {
    if (other.object().tag() == "BridgeIn") ReactToBridgeInEnded(other);
}

void QueenHandler::ReactToNothing(pf::BoxVolume&) {}

void QueenHandler::ReactToRewardBox(pf::BoxVolume&) {
    // Off as a component, not merely at speed 0: nothing may move the rig on.
    if (ZMover* mover = rigMover()) mover->setEnabled(false);
    startRoutine(ShowNewWinAnimation());
}

void QueenHandler::ReactToJump(pf::BoxVolume&) {
    playState(&object(), "queen_jumpStart");
}

void QueenHandler::ReactToLanding(pf::BoxVolume&) {
    playState(&object(), "queen_jumpEnd");
    // The rig carried a body and a box only for the jump; a later landing finds neither.
    if (pf::SceneObject* r = rig()) {
        if (pf::RigidBody* body = r->get<pf::RigidBody>()) r->remove(body);
        if (pf::BoxVolume* box = r->get<pf::BoxVolume>()) r->remove(box);
    }
    startRoutine(ResetPosCrowd());
}

void QueenHandler::ReactToDiamond(pf::BoxVolume& other) {
    // Something tagged "Diamond" that is no diamond (no animation on its parent) pays nothing.
    pf::SceneObject* diamond = other.object().parent();
    pf::AnimationPlayer* look = diamond ? diamond->get<pf::AnimationPlayer>() : nullptr;
    if (!look) return;
    look->play("diamond_get");
    UIManager::diamond = saturatingAdd(UIManager::diamond, 1);
    if (uiManager) uiManager->UpdateAmountDiamond();
    playSound(kSlotDiamond);
}

void QueenHandler::ReactToSingleEnemy(pf::BoxVolume& other) {
    pf::SceneObject* member = takeTailMember();
    if (!member) return;
    if (CrowdController* controller = controllerOf(member)) controller->AttackArmy(&other.object(), 0);
    minusGroupSize();
}

void QueenHandler::ReactToSawStand(pf::BoxVolume& other) {
    const pf::Vec3 stand = other.object().position();
    const pf::Vec3 sawPos{stand.x, 0, stand.z};
    for (int i = 0; i < kSawStandPlaces; ++i) {
        if (groupSize < 1) return;
        pf::SceneObject* member = takeTailMember();
        if (!member) return;
        if (CrowdController* controller = controllerOf(member))
            controller->MoveToStandSaw(sawPos, -120.f + 60.f * static_cast<float>(i));
        minusGroupSize();
    }
}

}  // namespace game
