#pragma once
// Carries the rig (and with it the queen and her crowd) forward along +z, per physics step,
// so the speed does not depend on the frame rate.
#include "platform/scene/component.h"

namespace game {

class ZMover : public pf::Component {
public:
    static constexpr const char* kTypeName = "ZMover";

    float speedZ = 10;  // world units per second; written by the other components

    void onPhysicsStep() override;
};

}  // namespace game
