#include "game/registration.h"

#include "game/core/character_mover.h"
#include "game/core/spawn_crowd.h"
#include "game/core/z_mover.h"

namespace game {

void registerCoreComponents(pf::Registry& reg) {
    reg.add<ZMover>().field<&ZMover::speedZ>("speedZ");
    reg.add<CharacterMover>()
        .field<&CharacterMover::isHoldTouch>("isHoldTouch")
        .field<&CharacterMover::widthPlayArea>("widthPlayArea");
    reg.add<SpawnCrowd>();
}

}  // namespace game
