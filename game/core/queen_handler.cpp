#include "game/core/queen_handler.h"

#include <cmath>

#include "game/core/crowd_controller.h"
#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "game/meta/audio_manager.h"
#include "platform/engine/engine.h"

namespace game {

pf::SceneObject* QueenHandler::activeBridge = nullptr;
int QueenHandler::temporaryMinus = 0;

namespace {

const pf::Vec3 kPoolParking{1000, 1000, 0};

}  // namespace

void QueenHandler::onStart() {
    targetSizeToCreate = 0;
    findSceneObjects();
    makePool();
    lerpSizeTime = 0;
    groupSize = 0;
    listCrowd.clear();
    listWinCrowd.clear();
    bridgeIn = false;
    setActive(strengthBar, false);
    gameState = kRunning;
    // Without it every ending plays and no result screen opens: the level never ends, so a
    // scene that forgot it is said at once rather than found by a run that waits for ever.
    if (!uiManager) engine().log.line(object().path() + ": QueenHandler has no uiManager: no result screen can open");
}

void QueenHandler::findSceneObjects() {
    pf::World& w = world();
    listLamp.clear();
    w.findAllByTag("FinalLamp", listLamp);
    for (pf::SceneObject* lamp : listLamp) lamp->setActive(false);

    VCamGameplay = w.findByName("VCamGameplay");
    VCamKick = w.findByName("VCamKick");
    VCamWalkFinish = w.findByName("VCamWalkFinish");
    VCamQueenKicked = w.findByName("VCamQueenKicked");
    VCamWin = w.findByName("VCamWin");
    uiQueenCount = w.findByName("ui_base_count");
    setActive(uiQueenCount, false);
    Crown = w.findByName("crown");
    Throne = w.findByName("throne");
}

// Spares made now so that the first placements of a level need no copying.
void QueenHandler::makePool() {
    crowdPool.clear();
    if (!PrefabCrowd || !CrowdGroup) return;
    crowdPool.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        pf::SceneObject& spare = world().instantiateAsChild(*PrefabCrowd, CrowdGroup);
        crowdPool.push_back(&spare);
        if (CrowdController* c = controllerOf(&spare)) c->setEnabled(false);
        spare.setPosition(kPoolParking);
    }
}

void QueenHandler::onDestroyed() {
    // The shared red gate is an object of this scene: a pointer to it must not outlive the
    // scene, or the next level's first plank would count down a gate that no longer exists.
    activeBridge = nullptr;
}

void QueenHandler::onFrame() {
    TrySpawnCrowd();
    if (gameState == kAwaitingKick) {
        KickStateStep();
        return;
    }
    if (gameState == kSwinging) {
        SwingStep();
        return;
    }
    NormalRunStep();
}

void QueenHandler::NormalRunStep() {
    FollowWithCameraAndCrowd();
    UpSizingStep();
    FallTest();
    SinkCrowdGroup();
    if (bridgeIn || bridgeMark) BridgeFeedingStep();
}

void QueenHandler::FollowWithCameraAndCrowd() {
    const pf::Vec3 queen = object().position();

    // A fixed fraction per frame: the lens widens as the rings grow.
    if (VCamGameplay) {
        const float fov = cameraFieldOfView(VCamGameplay);
        setCameraFieldOfView(VCamGameplay, fov + (101 + 2 * radiusGroup - fov) * 0.2f);
    }
    if (VCamWalkFinish && rig()) setCameraLookAt(VCamWalkFinish, rig()->lastChild());

    if (!CrowdGroup) return;
    const pf::Vec3 group = CrowdGroup->position();
    // Put where it stands, as a write of the same place would be, without marking every
    // follower moved again while the queen keeps her line.
    const pf::SceneObject* holder = CrowdGroup->parent();
    const pf::Vec3 target{queen.x, group.y, group.z};
    const pf::Vec3 local = holder ? holder->toLocal(target) : target;
    if (!pf::sameBits(local, CrowdGroup->localPosition())) CrowdGroup->setLocalPosition(local);
    if (uiQueenCount) uiQueenCount->setPosition({queen.x, group.y + 5, group.z - 1.5f});
}

void QueenHandler::FallTest() {
    if (object().position().y >= kFallLine || isLose) return;
    isLose = true;
    engine().time.timeScale = 1;
    playState(&object(), "jatuh");
    if (ZMover* mover = rigMover()) mover->speedZ = 0;
    startRoutine(AllCrowdJump());
    startRoutine(ShowLoseAnimation());
    playSound(kSlotFall);
}

void QueenHandler::SinkCrowdGroup() {
    if (!CrowdGroup) return;
    const pf::Vec3 local = CrowdGroup->localPosition();
    if (std::fabs(local.z) >= radiusGroup) return;
    // Sinks back until the front slot of the ring being filled sits one unit behind the rig.
    float z = local.z - 5 * engine().time.frameTime;
    if (std::fabs(z) > radiusGroup) z = -radiusGroup;
    CrowdGroup->setLocalPosition({local.x, local.y, z});
}

pf::SceneObject* QueenHandler::rig() const {
    return object().parent();
}

ZMover* QueenHandler::rigMover() const {
    pf::SceneObject* r = rig();
    return r ? r->get<ZMover>() : nullptr;
}

void QueenHandler::playSound(int slot) {
    playSlot(audioManager, slot);
}

CrowdController* QueenHandler::controllerOf(pf::SceneObject* member) {
    return member ? member->get<CrowdController>() : nullptr;
}

}  // namespace game
