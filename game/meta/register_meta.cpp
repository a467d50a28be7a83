#include "game/registration.h"

namespace game {

void registerMetaComponents(pf::Registry& /*reg*/) {}

}  // namespace game
