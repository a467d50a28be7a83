#include "game/registration.h"

namespace game {

void registerCoreComponents(pf::Registry& /*reg*/) {}

}  // namespace game
