#include "platform/content/registry.h"

namespace pf {

void registerPhysicsComponents(Registry& reg);       // platform/physics
void registerPresentationComponents(Registry& reg);  // looks, animation, cameras, text, screen, sound

void registerPlatformComponents(Registry& reg) {
    registerPhysicsComponents(reg);
    registerPresentationComponents(reg);
}

}  // namespace pf
