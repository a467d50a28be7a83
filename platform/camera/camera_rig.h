#pragma once
// The front end's real camera: follows the live virtual camera and, when the live camera
// changes, blends from where it was to the new view over `blendSeconds`.
#include "platform/math/vec.h"

namespace pf {

class World;
class VirtualCamera;

struct CameraView {
    Vec3 eye;
    Vec3 target;
    float fieldOfView = 60;
};

// Where a virtual camera looks from and at, this moment.
CameraView viewOf(const VirtualCamera& camera);
CameraView blendViews(const CameraView& from, const CameraView& to, float t);  // t in 0..1, eased

class CameraRig {
public:
    float blendSeconds = 0.6f;

    // Picks the live camera and returns the view to draw with after `dt` seconds of real time.
    // With no live camera, keeps the last view.
    CameraView update(World& world, float dt);

    const CameraView& view() const { return view_; }
    const VirtualCamera* live() const { return live_; }
    bool blending() const { return blendLeft_ > 0; }

private:
    CameraView view_{{0, 5, -10}, {0, 0, 0}, 60};
    CameraView from_{};
    const VirtualCamera* live_ = nullptr;
    float blendLeft_ = 0;
    bool hasView_ = false;
};

}  // namespace pf
