/*
 * Works out a burst's age and whether it is playing from one stored start time and the game clock.
 */
#include "platform/look/particle_effect.h"

#include "platform/engine/engine.h"

namespace pf {

void ParticleEffect::replay() { activatedAt = engine().time.now; }

float ParticleEffect::age() const { return activatedAt < 0 ? -1.f : float(engine().time.now - activatedAt); }

bool ParticleEffect::playing() const {
    if (!live() || activatedAt < 0) return false;
    return loop || age() < duration;
}

}  // namespace pf
