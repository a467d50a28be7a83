/*
 * Turns the live virtual camera into a view and smooths the change when another camera goes live.
 * A switch freezes the current view as the starting point, and updates blend from it towards the
 * new camera's view, which is worked out afresh each time and may move meanwhile.
 */
#include "platform/camera/camera_rig.h"

#include "platform/camera/virtual_camera.h"
#include "platform/scene/scene_object.h"

namespace pf {

CameraView viewOf(const VirtualCamera& camera) {
    const SceneObject& self = camera.object();
    CameraView v;
    v.eye = camera.follow ? camera.follow->position() + camera.followOffset : self.position();
    v.target = camera.lookAt ? camera.lookAt->position() + camera.lookAtOffset : v.eye + self.forward();
    v.fieldOfView = camera.fieldOfView;
    return v;
}

CameraView blendViews(const CameraView& from, const CameraView& to, float t) {
    t = clamp01(t);
    // With 0.15 of 0.6 seconds gone, t = 0.25 and eased = 0.0625 * 2.5, about 0.156: a slow start
    // and end.
    const float eased = t * t * (3 - 2 * t);
    return {lerp(from.eye, to.eye, eased), lerp(from.target, to.target, eased),
            lerp(from.fieldOfView, to.fieldOfView, eased)};
}

CameraView CameraRig::update(World& world, float dt) {
    VirtualCamera* cam = liveCamera(world);
    if (!cam) {
        // Makes even the same camera's return count as a switch, blending from the held view.
        live_ = nullptr;
        return view_;
    }
    const CameraView target = viewOf(*cam);
    if (cam != live_) {
        // The first camera ever is taken at once; later switches blend from the current view.
        from_ = view_;
        blendLeft_ = hasView_ && blendSeconds > 0 ? blendSeconds : 0;
        live_ = cam;
    }
    hasView_ = true;
    if (blendLeft_ > 0) {
        blendLeft_ = std::max(0.f, blendLeft_ - dt);
        view_ = blendViews(from_, target, 1 - blendLeft_ / blendSeconds);
    } else {
        view_ = target;
    }
    return view_;
}

}  // namespace pf
