#include "game/registration.h"

namespace game {

void registerTrackComponents(pf::Registry& /*reg*/) {}

}  // namespace game
