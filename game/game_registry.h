#pragma once
#include "platform/content/registry.h"

namespace game {

// Every game component, under its class name, with the fields content files may set.
void registerGameComponents(pf::Registry& reg);

}  // namespace game
