#pragma once
// The take-off of a jump over a gap: when the queen reaches it, her rig is thrown up so that
// it flies `length` units along the track at its running speed and comes down at the height
// it left from, carrying the queen and the crowd over. It sits on the "JumpTrigger" marker.
#include "platform/scene/component.h"

namespace game {

class JumpRamp : public pf::Component {
public:
    static constexpr const char* kTypeName = "JumpRamp";

    float length = 24;  // units along z from take-off to touch-down

    // Only the queen's contact throws, and only a rig that falls (a dynamic body) and walks
    // on: a rig without a body (it lost it at an earlier landing), or standing still, stays.
    void onContactBegin(pf::BoxVolume& other) override;

    // The upward speed that keeps a body in the air for `length` at `speedZ` under `gravity`
    // (a positive number, units per second squared); 0 when there is no forward speed.
    static float launchSpeed(float length, float speedZ, float gravity);
};

}  // namespace game
