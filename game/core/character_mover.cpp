#include "game/core/character_mover.h"

#include "platform/engine/engine.h"

namespace game {

void CharacterMover::onStart() {
    isHoldTouch = false;
}

void CharacterMover::onFrame() {
    const pf::Input& input = engine().input;
    pf::Vec3 position = object().position();
    if (input.pointerWentUp()) {
        isHoldTouch = false;
        return;
    }
    if (input.pointerWentDown() && !isHoldTouch) {
        // The press frame only records the reference; the first move comes next frame.
        startPos = input.pointerPosition();
        charBasePos = {position.x, position.y};
        isHoldTouch = true;
        return;
    }
    if (!isHoldTouch) return;

    // A third of the screen in whole pixels, as the touch layout was tuned with.
    const float third = static_cast<float>(input.screenWidth() / 3);
    if (third <= 0) return;  // no usable screen: nothing to measure the drag against
    float x = charBasePos.x + widthPlayArea * (input.pointerPosition().x - startPos.x) / third;
    const float half = widthPlayArea / 2;
    if (x > half) x = half;
    else if (x < -half) x = -half;
    position.x = x;
    object().setPosition(position);
}

}  // namespace game
