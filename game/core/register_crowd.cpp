#include "game/registration.h"

namespace game {

void registerCrowdComponents(pf::Registry& /*reg*/) {}

}  // namespace game
