#pragma once
// A stand-in level for the renderer benchmark: a stretch of track, a queen and `followers`
// walking on rings around her, seen from the gameplay camera's usual place.
#include "app/desktop/picture.h"

namespace app::gfx {

void buildDemoPicture(int followers, float seconds, Picture& out);

}  // namespace app::gfx
