#include "platform/look/particle_effect.h"

#include "platform/engine/engine.h"

namespace pf {

void ParticleEffect::replay() { activatedAt = engine().time.now; }

float ParticleEffect::age() const { return activatedAt < 0 ? -1.f : float(engine().time.now - activatedAt); }

bool ParticleEffect::playing() const {
    if (!live() || activatedAt < 0) return false;
    return loop || age() < duration;
}

void ParticleEffect::onStart() {
    replay();
    seen_ = true;
    lastSeenFrame_ = engine().time.frameCount;
}

// A frame step missed since the last one means the object was inactive in between: it has
// just been shown again, so the burst starts over.
void ParticleEffect::onFrame() {
    const std::uint64_t frame = engine().time.frameCount;
    if (seen_ && frame > lastSeenFrame_ + 1) replay();
    seen_ = true;
    lastSeenFrame_ = frame;
}

}  // namespace pf
