#include "game/registration.h"

namespace game {

void registerFinaleComponents(pf::Registry& /*reg*/) {}

}  // namespace game
