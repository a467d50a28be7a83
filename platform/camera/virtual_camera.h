#pragma once
// A candidate view. Cameras are switched by activating their objects: the live camera is
// the highest-priority one that is enabled on an active object; among equals, the most
// recently activated (by frame), then the one created first.
#include <cstdint>

#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace pf {

class World;

class VirtualCamera : public Component {
public:
    static constexpr const char* kTypeName = "VirtualCamera";

    int priority = 10;
    float fieldOfView = 60;        // vertical, degrees
    SceneObject* follow = nullptr; // eye = follow's position + followOffset; else own position
    SceneObject* lookAt = nullptr; // target = lookAt's position + lookAtOffset; else straight ahead
    Vec3 followOffset;             // world axes
    Vec3 lookAtOffset;

    // When it was last activated, larger = later (frames: cameras shown in one frame tie); 0 never.
    std::uint64_t activationOrder() const { return activation_; }
    // Notes that the camera is active in the current frame; a gap since the previous note
    // counts as a fresh activation. Called by onFrame and by liveCamera.
    void noteActive();

    void onStart() override;
    void onFrame() override;

private:
    std::uint64_t activation_ = 0;
    std::uint64_t lastSeenFrame_ = 0;
    bool seen_ = false;
};

// The live camera, or null if none is active.
VirtualCamera* liveCamera(World& world);

}  // namespace pf
