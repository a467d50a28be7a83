#pragma once
// A glass panel on the track: it holds until the queen steps on it, then shatters and drops
// away at once. Laid over a gap it is a trap; what becomes of her is the fall test's.
#include "platform/scene/component.h"

namespace pf {
class SceneObject;
}

namespace game {

class AudioManager;

class GlassController : public pf::Component {
public:
    static constexpr const char* kTypeName = "GlassController";

    // The speed at which a broken panel leaves, downwards, units per second.
    static constexpr float kDropSpeed = 50;
    // The shatter effect shows this far below the queen's feet.
    static constexpr float kShatterBelowQueen = 1;

    // Declared as the designers know them; the first and last are the panel's own doing
    // (a scene that sets them is overruled when the panel starts or breaks).
    bool isFalling = false;               // broken: the panel breaks only once
    pf::SceneObject* vfxPecah = nullptr;  // the shatter effect, inactive until the break
    AudioManager* audioManager = nullptr; // found at start on the object "AudioManager"

    void onStart() override;
    // Only the queen breaks the panel, and only once: followers, other pieces and a second
    // contact do nothing.
    void onContactBegin(pf::BoxVolume& other) override;
};

}  // namespace game
