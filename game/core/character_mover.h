#pragma once
// Steers the queen sideways while the player drags: her x follows the finger relative to
// where it went down, a third of the screen width spanning the whole play area.
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace game {

class CharacterMover : public pf::Component {
public:
    static constexpr const char* kTypeName = "CharacterMover";

    bool isHoldTouch = false;    // a press is recorded and no release seen since
    pf::Vec2 startPos{};         // pointer position at that press, pixels
    pf::Vec2 charBasePos{};      // the queen's world x, y at that press
    float widthPlayArea = 17.52f;

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
