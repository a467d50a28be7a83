/*
 * Works out where a clip stands after a given time and what value a track has there.
 */
#include "platform/anim/animation_clip.h"

#include <cmath>

namespace pf {

Vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // Keys at 0 and 2 seconds sampled at 0.5 blend a quarter of the way.
        return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
    return keys.back().value;
}

float AnimationClip::clipTime(float elapsed) const {
    if (length <= 0) return 0;
    if (!loop) return clampf(elapsed, 0, length);
    // fmod keeps the sign of `elapsed`: in a clip of 2 seconds, -0.5 stays -0.5 and is moved to
    // 1.5.
    float t = std::fmod(elapsed, length);
    return t < 0 ? t + length : t;
}

}  // namespace pf
