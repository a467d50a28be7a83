#include "game/game_registry.h"

namespace game {

void registerGameComponents(pf::Registry& /*reg*/) {}

}  // namespace game
