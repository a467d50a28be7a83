/*
 * Passes one registry through the core, crowd, track, finale and meta registration functions in
 * turn.
 */
#include "game/game_registry.h"

#include "game/registration.h"

namespace game {

void registerGameComponents(pf::Registry& reg) {
    registerCoreComponents(reg);
    registerCrowdComponents(reg);
    registerTrackComponents(reg);
    registerFinaleComponents(reg);
    registerMetaComponents(reg);
}

}  // namespace game
