/*
 * Checks which VirtualCamera liveCamera() chooses and how CameraRig carries the view over to a new
 * choice. Tests create cameras with the Cameras helper and run a frame after switching objects on
 * or off, so that the change is seen before the choice is read. The rig is updated by hand with
 * its own time step, independent of the engine's frames.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera_rig.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine/engine.h"

using namespace pf;

namespace {

struct Cameras {
    Engine e;
    VirtualCamera& make(const char* name, int priority, bool active = true) {
        SceneObject& o = e.world.create(name);
        // Set before the camera is added, so a camera meant to start hidden is never attached to
        // an active object.
        o.setActive(active);
        auto* cam = o.add<VirtualCamera>();
        cam->priority = priority;
        return *cam;
    }
};

}  // namespace

TEST(LiveCamera, HighestPriorityActiveCameraWins) {
    Cameras c;
    EXPECT_EQ(liveCamera(c.e.world), nullptr);
    VirtualCamera& low = c.make("Low", 5);
    VirtualCamera& high = c.make("High", 20, false);
    c.e.frame(0.02f);
    EXPECT_EQ(liveCamera(c.e.world), &low) << "an inactive camera is not a candidate";
    high.object().setActive(true);
    c.e.frame(0.02f);
    EXPECT_EQ(liveCamera(c.e.world), &high);
    // No frame runs after this: disabling a camera takes it out of the choice at once.
    high.setEnabled(false);
    EXPECT_EQ(liveCamera(c.e.world), &low);
}

TEST(LiveCamera, AmongEqualPrioritiesTheLatestActivatedWinsThenTheFirstCreated) {
    Cameras c;
    VirtualCamera& first = c.make("First", 10);
    VirtualCamera& second = c.make("Second", 10);
    c.e.frame(0.02f);
    EXPECT_EQ(liveCamera(c.e.world), &first) << "shown in the same frame: the first created";

    second.object().setActive(false);
    c.e.frame(0.02f);
    c.e.frame(0.02f);
    // Both cameras still have priority 10, so only the later activation can put the second ahead
    // of the first.
    second.object().setActive(true);  // switched on again: now the latest
    c.e.frame(0.02f);
    EXPECT_EQ(liveCamera(c.e.world), &second);
    c.e.frame(0.02f);
    EXPECT_EQ(liveCamera(c.e.world), &second) << "staying active is not a new activation";
}

TEST(CameraRig, FollowsTheLiveCameraAndBlendsToANewOne) {
    Cameras c;
    SceneObject& queen = c.e.world.create("Queen");
    queen.setPosition({0, 0, 10});
    VirtualCamera& chase = c.make("Chase", 10);
    chase.follow = &queen;
    chase.lookAt = &queen;
    chase.followOffset = {0, 5, -8};
    VirtualCamera& finish = c.make("Finish", 30, false);
    finish.object().setPosition({10, 10, 10});
    finish.lookAt = &queen;
    c.e.frame(0.02f);

    CameraRig rig;
    rig.blendSeconds = 1;
    CameraView v = rig.update(c.e.world, 0.02f);
    // The queen's position plus the follow offset: (0, 0, 10) + (0, 5, -8) = (0, 5, 2).
    EXPECT_EQ(v.eye, Vec3(0, 5, 2)) << "the first camera is taken at once";
    EXPECT_EQ(v.target, Vec3(0, 0, 10));
    EXPECT_FALSE(rig.blending());

    finish.object().setActive(true);
    c.e.frame(0.02f);
    v = rig.update(c.e.world, 0.5f);
    EXPECT_EQ(rig.live(), &finish);
    EXPECT_TRUE(rig.blending());
    // Half of the one second blend has passed, and the easing gives one half there, so x lies
    // midway between 0 and 10. The next 0.6 s takes the total to 1.1 s and ends the blend exactly
    // on the new camera.
    EXPECT_NEAR(v.eye.x, 5, 1e-4f) << "half way through an eased blend";
    v = rig.update(c.e.world, 0.6f);
    EXPECT_FALSE(rig.blending());
    EXPECT_EQ(v.eye, Vec3(10, 10, 10));
}
