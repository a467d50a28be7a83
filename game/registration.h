#pragma once
#include "platform/content/registry.h"

namespace game {

// One registration function per module, each in the module's own register_*.cpp.
void registerCoreComponents(pf::Registry& reg);   // queen, movers, spawn crowd
void registerCrowdComponents(pf::Registry& reg);  // crowd member
void registerTrackComponents(pf::Registry& reg);  // gates and other track pieces
void registerFinaleComponents(pf::Registry& reg);
void registerMetaComponents(pf::Registry& reg);   // scene chooser, display, sound

}  // namespace game
