// The queen's closing sequences: every level ends in one of them, and each ends by opening a
// result screen of the display. They run once per level and nothing stops them once started.
#include <string>

#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "game/finale/half_turn.h"
#include "game/meta/audio_manager.h"
#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kFinishWalk = 10;          // the pyramid win walks this far while turning
constexpr float kRingShrinkPerSecond = 30;
constexpr float kFinishFovFrom = 45, kFinishFovTo = 25;
constexpr float kFanStart = -45, kFanSpan = 225;

// The last child of the rig, when it is a follower (the last one placed in the pyramid),
// stays behind cheering where it stands.
void leaveLastFollowerCheering(pf::SceneObject* rig) {
    pf::SceneObject* last = rig ? rig->lastChild() : nullptr;
    if (!last || last->name().find("crowd") == std::string::npos) return;
    last->setParent(nullptr, true);
    playState(last, "cheerlead_Pose");
}

}  // namespace

pf::Routine QueenHandler::ShowLoseAnimation() {
    co_await pf::seconds(2);
    playState(&object(), "sad");
    if (uiManager) uiManager->ShowLose();
}

pf::Routine QueenHandler::ShowLoseWallAnimation() {
    co_await pf::seconds(0.3f);
    if (ZMover* mover = rigMover()) mover->speedZ = 0;
    playState(&object(), "sad");
    playSound(kSlotSad);
    co_await pf::seconds(2);
    if (uiManager) uiManager->ShowLose();
}

pf::Routine QueenHandler::ShowNewWinAnimation() {
    leaveLastFollowerCheering(rig());
    playState(&object(), "walk_sexy");
    HalfTurn turn = HalfTurn::from(object(), {0, 0, kFinishWalk});
    while (turn.morePasses()) {
        const float frameTime = engine().time.frameTime;
        const float u = turn.pass(object(), frameTime);
        radiusGroup -= kRingShrinkPerSecond * frameTime;
        setCameraFieldOfView(VCamWalkFinish, kFinishFovFrom + (kFinishFovTo - kFinishFovFrom) * u);
        co_await pf::endOfFrame();
    }
    if (uiManager) uiManager->ShowWin(static_cast<float>(pyramidHeight));
    if (psQueenCombine) {
        psQueenCombine->setPosition(object().position());
        psQueenCombine->setActive(true);
    }
    playState(&object(), "queen_danceEnd");
}

pf::Routine QueenHandler::TurnToTheCamera() {
    playState(&object(), "walk_sexy");
    HalfTurn turn = HalfTurn::from(object());
    while (turn.morePasses()) {
        turn.pass(object(), engine().time.frameTime);
        co_await pf::endOfFrame();
    }
    playState(&object(), "queen_pose");
    setActive(psConfetti, true);
}

pf::Routine QueenHandler::ShowWinAnimationPart1() {
    co_await pf::seconds(1);
    co_await startRoutine(TurnToTheCamera());
}

pf::Routine QueenHandler::ShowWinAnimationPart2() {
    co_await pf::seconds(1);
    playSound(kSlotWin);
    co_await pf::seconds(1);
    if (uiManager) uiManager->ShowWin(static_cast<float>(queenKickMult));
}

pf::Routine QueenHandler::ShowWinAnimation() {
    co_await pf::seconds(1);
    playSound(kSlotWin);
    co_await pf::seconds(1);
    // The celebration fans the followers out from -45 degrees to 180, alternating between an
    // inner dancing ring and an outer hailing ring. No follower is ever listed for it in play.
    if (!listWinCrowd.empty()) {
        const float step = kFanSpan / static_cast<float>(listWinCrowd.size());
        for (std::size_t k = 0; k < listWinCrowd.size(); ++k) {
            CrowdController* follower = controllerOf(listWinCrowd[k]);
            if (!follower) continue;
            const float degree = kFanStart + step * static_cast<float>(k + 1);
            if (k % 2 == 0)
                follower->WinAnimation(degree, 6, "dance1");
            else
                follower->WinAnimation(degree, 8, "hail_queenLoop");
        }
    }
    playState(&object(), "queen_idle");
    co_await pf::seconds(1);
    co_await startRoutine(TurnToTheCamera());
    co_await pf::seconds(2);
    if (uiManager) uiManager->ShowWin(static_cast<float>(queenKickMult));
}

}  // namespace game
