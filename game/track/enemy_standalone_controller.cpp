/*
 * Puts a lone enemy into its idle state at start, then turns it about the vertical axis and raises
 * it by kLift.
 */
#include "game/track/enemy_standalone_controller.h"

#include "game/core/scene_effects.h"
#include "platform/scene/scene_object.h"

namespace game {

void EnemyStandaloneController::onStart() {
    playState(&object(), "idle");
    object().turn(pf::Vec3::up(), kTurnDegrees);
    object().moveOwn({0, kLift, 0});
}

}  // namespace game
