#pragma once
// Keyframed motion of an object and its descendants: each track drives one local property
// (rotation as Euler degrees, position or scale) of the object found by a relative path.
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

enum class TrackProperty { Rotation, Position, Scale };

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    Vec3 value;
};

struct AnimationTrack {
    std::string path = ".";  // "." the player's own object, "Door" or "Hinge/Door" a descendant
    TrackProperty property = TrackProperty::Rotation;
    std::vector<Keyframe> keys;  // in time order

    // Linear between keys; held before the first and after the last. Zero with no keys.
    Vec3 sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // The time within the clip `elapsed` seconds after it began: wrapped when looping,
    // held at the end otherwise.
    float clipTime(float elapsed) const;
    bool finishedAt(float elapsed) const { return !loop && elapsed >= length; }
};

}  // namespace pf
