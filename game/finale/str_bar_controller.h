#pragma once
// The strength bar of the boss finale: its arrow swings by an animation of the scene, and the
// power it shows is read from the arrow's tilt, highest with the arrow straight up. The range
// is fixed by the queen's size once she has grown; until then the bar shows 0.
#include "platform/scene/component.h"

namespace pf {
class SceneObject;
class TextLabel;
}  // namespace pf

namespace game {

class StrBarController : public pf::Component {
public:
    static constexpr const char* kTypeName = "StrBarController";

    // The tilt, either way, at which the power falls to `min`.
    static constexpr float kTiltAtMin = 28.3f;
    // Tilts up to here read as tilts to the left; beyond, as tilts to the right (a - 360).
    static constexpr float kLeftTiltLimit = 30;
    // The floor of the range for every size the queen can reach.
    static constexpr int kPowerFloor = 180;

    pf::TextLabel* text = nullptr;   // shows the power, every frame
    pf::SceneObject* arrow = nullptr;  // the swinging arrow; only its local Euler z is read

    // max := ceil(100 x size), min := ceil(25 x size); a min below 180 is raised to 180 and
    // the span halved (it always is, for sizes up to 7.2).
    void setMinMax(float scaleChar);
    // Freezes the arrow's animation where it is and returns the power it points at.
    int StopMovement();
    // The power the arrow points at now: 0 before setMinMax; no arrow reads as straight up.
    int currentValue() const;

    void onFrame() override;

    int minPower() const { return min; }
    int maxPower() const { return max; }

    // The value law on its own: `min` + trunc(diff x (1 - |a| / 28.3)), a the tilt read from
    // the angle in [0, 360). An angle within rounding of 30 (30.000002 after a round trip
    // through a rotation) still reads as +30, never as -330.
    static int powerAt(int min, int diff, float angleZ);
    static float tiltOf(float angleZ);

private:
    int min = 0;
    int max = 0;
    int diff = 0;
};

}  // namespace game
