// The queen's side of the boss arena up to the tap: she stops, the whole crowd runs into her,
// and she swells with every follower that arrives, settling 0.75 s after the last one. Then the
// strength bar's range is fixed from her size and she waits for the tap (queen_boss_kick.cpp).
#include <algorithm>
#include <string>

#include "game/core/character_mover.h"
#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "game/finale/str_bar_controller.h"
#include "game/meta/audio_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kStartSize = 1.8f;
constexpr float kGrowthPerFollower = 0.1f;
constexpr float kMaxSize = 5;
constexpr float kOvershoot = 1.05f;       // she swells 5 % past her target while growing
constexpr float kSettleSeconds = 0.75f;   // after the last arrival
constexpr float kEaseRate = 4.f / 3.f;    // share of the gap closed per second of easing
constexpr float kCombineDelay = 0.5f;

}  // namespace

void QueenHandler::ReactToBossFight2(pf::BoxVolume&) {
    if (!notFightYet) return;
    notFightYet = false;
    reportMissingBossPieces();
    if (ZMover* mover = rigMover()) mover->speedZ = 0;
    playState(&object(), "queen_pose");

    // From the front of the roster, in one pass: the same order as taking the first one
    // again and again, without moving the rest of the list each time.
    const pf::Vec3 target = object().position();
    const std::size_t merging = std::min(listCrowd.size(), static_cast<std::size_t>(std::max(groupSize, 0)));
    for (std::size_t i = 0; i < merging; ++i)
        if (CrowdController* follower = controllerOf(listCrowd[i])) follower->MoveToMergeQueen(target, &object());
    listCrowd.erase(listCrowd.begin(), listCrowd.begin() + static_cast<std::ptrdiff_t>(merging));
    if (groupSize > 0) groupSize = 0;

    lerpSizeTime = 0;
    canUpSize = true;
    startRoutine(StartParticleQueen());
    if (auto* steering = object().get<CharacterMover>()) steering->setEnabled(false);
    curDispSize = kStartSize;
    setActive(VCamGameplay, false);
    setActive(VCamWalkFinish, false);
    setActive(strengthBar, true);
    setActive(uiQueenCount, false);
}

// A boss arena set up without one of its pieces still plays to a result; the designer learns
// which piece is missing from the log, once.
void QueenHandler::reportMissingBossPieces() {
    const std::string at = object().path() + ": the boss arena has no ";
    pf::Log& log = engine().log;
    if (!strengthBar || !strengthBar->get<StrBarController>())
        log.line(at + "strength bar with a StrBarController; the tap kicks with power 0");
    if (!EnemyQueen || !EnemyQueen->get<pf::RigidBody>())
        log.line(at + "EnemyQueen with a rigid body; the kick pays multiplier 1");
    if (!VCamKick) log.line(at + "VCamKick; another camera shows the merge");
    if (!VCamQueenKicked) log.line(at + "VCamQueenKicked; another camera shows the flight");
}

void QueenHandler::DoUpSize() {
    lerpSizeTime = 0;
    upSize = std::min(upSize + kGrowthPerFollower, kMaxSize);
}

void QueenHandler::UpSizingStep() {
    if (!canUpSize) return;
    lerpSizeTime += engine().time.frameTime;
    if (lerpSizeTime >= kSettleSeconds) {
        lerpSizeTime = kSettleSeconds;
        finishUpSize();
        return;
    }
    curDispSize += (kOvershoot * upSize - curDispSize) * std::min(1.f, lerpSizeTime * kEaseRate);
    object().setLocalScale({curDispSize, curDispSize, curDispSize});
}

void QueenHandler::finishUpSize() {
    canUpSize = false;
    object().setLocalScale({upSize, upSize, upSize});
    playState(&object(), "queen_kickStart");
    gameState = kAwaitingKick;
    if (StrBarController* bar = strengthBar ? strengthBar->get<StrBarController>() : nullptr) bar->setMinMax(upSize);
}

pf::Routine QueenHandler::StartParticleQueen() {
    co_await pf::seconds(kCombineDelay);
    setActive(psQueenCombine, true);
    playSound(kSlotMerge);
}

}  // namespace game
