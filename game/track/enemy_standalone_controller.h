#pragma once
// A lone enemy on the track, standing idle: placed facing down the track as designers place
// every piece, it turns to face the oncoming queen and stands on its raised spot.
#include "platform/scene/component.h"

namespace game {

class EnemyStandaloneController : public pf::Component {
public:
    static constexpr const char* kTypeName = "EnemyStandaloneController";

    static constexpr float kTurnDegrees = 180;  // about its own up axis
    static constexpr float kLift = 1.5f;        // along its own up axis, after the turn

    void onStart() override;
};

}  // namespace game
