#include "game/finale/str_bar_controller.h"

#include <cmath>
#include <string>

#include "game/core/scene_effects.h"
#include "platform/anim/animation_player.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr float kMaxPerSize = 100, kMinPerSize = 25;
// An angle read back from a rotation carries rounding of a few millionths of a degree; a
// thousandth is far below anything the arrow's animation can mean by going past the limit.
constexpr float kAngleRounding = 1e-3f;

}  // namespace

void StrBarController::setMinMax(float scaleChar) {
    max = static_cast<int>(std::ceil(kMaxPerSize * scaleChar));
    min = static_cast<int>(std::ceil(kMinPerSize * scaleChar));
    diff = max - min;
    if (min < kPowerFloor) {
        min = kPowerFloor;
        max = kPowerFloor + diff / 2;
        diff = diff / 2;
    }
}

float StrBarController::tiltOf(float angleZ) {
    return angleZ > kLeftTiltLimit + kAngleRounding ? angleZ - 360 : angleZ;
}

int StrBarController::powerAt(int min, int diff, float angleZ) {
    const float a = tiltOf(angleZ);
    const float d = static_cast<float>(diff);
    return min + static_cast<int>(d + d * (std::fabs(a) / -kTiltAtMin));
}

int StrBarController::currentValue() const {
    const float angle = arrow ? arrow->localEuler().z : 0.f;
    return powerAt(min, diff, angle);
}

int StrBarController::StopMovement() {
    const int value = currentValue();
    setLabelText(text, std::to_string(value));
    if (arrow)
        if (auto* swing = arrow->get<pf::AnimationPlayer>()) swing->setSpeed(0);
    return value;
}

void StrBarController::onFrame() {
    setLabelText(text, std::to_string(currentValue()));
}

}  // namespace game
