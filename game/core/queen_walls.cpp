// The queen's side of a wall: she stops and pushes, waits until the followers a gate still
// owes her exist, throws as many as the wall needs (or all she has), and walks on once it
// breaks, or loses the level when it holds.
#include "game/core/crowd_controller.h"
#include "game/core/queen_handler.h"
#include "game/core/character_mover.h"
#include "game/core/scene_effects.h"
#include "game/core/z_mover.h"
#include "game/meta/ui_manager.h"
#include "game/track/tembok_controller.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"

namespace game {

namespace {

constexpr float kThrowHeight = 4;     // followers fly at the wall's middle
constexpr float kThrowThrough = 5;    // and, when it breaks, on through it
constexpr float kResumeDelay = 0.5f;  // seconds from the break until she walks on

}  // namespace

void QueenHandler::ReactToWall(pf::BoxVolume& other) {
    // Something tagged as a wall that is none would hold her pushing for ever: she walks on.
    if (!other.object().get<TembokController>()) return;
    if (ZMover* mover = rigMover()) mover->speedZ = 0;
    if (CharacterMover* steering = object().get<CharacterMover>()) steering->setEnabled(false);
    playState(&object(), "queen_pushWall");
    startRoutine(DelegateTembok(&other));
}

pf::Routine QueenHandler::DelegateTembok(pf::BoxVolume* other) {
    TembokController* wall = other ? other->object().get<TembokController>() : nullptr;
    if (!wall) co_return;
    // The followers a gate ordered are still being made. Waiting for the count to reach
    // the size announced could last for ever (a bridge or a saw may have taken a follower
    // between the order and its last batch), so the wait ends once nothing is still owed.
    while (targetSizeToCreate > 0) co_await pf::endOfFrame();

    const int needed = wall->quantity;
    const int had = groupSize;
    const bool success = had >= needed;
    const pf::Vec3 p = other->object().position();
    const pf::Vec3 wallPos{p.x, p.y + kThrowHeight, success ? p.z + kThrowThrough : p.z};
    for (int i = 0; i < needed && groupSize > 0; ++i) {
        pf::SceneObject* member = takeTailMember();
        if (!member) break;
        if (CrowdController* controller = controllerOf(member)) controller->MoveToWall(wallPos, success);
        minusGroupSize();
    }
    currentGroupSize = groupSize;

    if (!success) {
        wall->updateWallValue(needed - had);
        startRoutine(ShowLoseWallAnimation());
        co_return;
    }
    wall->scheduleDestroy();
    co_await pf::seconds(kResumeDelay);
    playState(&object(), "walk_sexy");
    if (ZMover* mover = rigMover()) mover->speedZ = UIManager::kRunSpeed;  // the speed of the first touch
    if (CharacterMover* steering = object().get<CharacterMover>()) steering->setEnabled(true);
}

}  // namespace game
