#pragma once
// A short procedural burst, shown by activating its object: the front end draws it from
// `activatedAt` for `duration` seconds. The time is taken when the object (re)becomes active.
#include <cstdint>

#include "platform/scene/color.h"
#include "platform/scene/component.h"
#include "platform/scene/name_field.h"

namespace pf {

class ParticleEffect : public Component {
public:
    static constexpr const char* kTypeName = "ParticleEffect";

    Name kind{"burst"};          // "burst", "sparkle", "smoke", "confetti"
    Color color;
    int count = 16;        // particles in one burst
    float duration = 0.8f; // seconds
    float size = 0.15f;    // particle size, world units
    float speed = 3;       // initial speed, units per second
    bool loop = false;     // bursts again every `duration` while active

    double activatedAt = -1;  // game time of the latest activation; -1 never

    // Starts the burst again now, without touching the object's activity.
    void replay();
    // Seconds since the burst began; negative if it never did.
    float age() const;
    bool playing() const;

    // Shown for the first time, or again after being hidden: the burst starts now.
    void onStart() override { replay(); }
    void onWoken() override { replay(); }
};

}  // namespace pf
