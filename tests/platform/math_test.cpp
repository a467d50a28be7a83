/*
 * Fixes the conventions that code using rotations relies on: degrees, the direction of a positive
 * turn, the order of Euler angles and movement along an object's own axes.
 */
#include <gtest/gtest.h>

#include "platform/math/quat.h"
#include "platform/scene/scene_object.h"
#include "platform/engine/engine.h"
#include "tests/support/expect_near.h"

using namespace pf;

using testsupport::expectNear;

TEST(Rotation, PositiveTurnAboutUpCarriesForwardTowardRight) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vec3 in, out; };
    // Negative angles and those past a full turn wrap: -90 reads back as 270 and 400 as 40.
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 400, -10}, {330, 40, 350}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) expectNear(Quat::euler(c.in).eulerAngles(), c.out, 1e-2f);
}

TEST(Rotation, EulerOrderIsZThenXThenY) {
    Quat q = Quat::euler(30, 40, 50);
    // In a product the rightmost rotation acts first, so z stands last.
    Quat manual = Quat::axisAngle(Vec3::up(), 40) * Quat::axisAngle(Vec3::right(), 30) *
                  Quat::axisAngle(Vec3::forward(), 50);
    EXPECT_TRUE(sameRotation(q, manual));
}

TEST(Transform, TurnOnOwnAxisThenMoveInOwnAxes) {
    Engine e;
    SceneObject& f = e.world.create("follower");
    f.turn(Vec3::up(), -90);
    expectNear(f.forward(), {-1, 0, 0});
    // After the turn the object faces -x, so two units backwards lead to +x.
    f.moveOwn({0, 0, -2});
    expectNear(f.position(), {2, 0, 0});
}

TEST(Helpers, LerpClampsAndEqualityUsesSquaredDistance) {
    EXPECT_FLOAT_EQ(lerp(2.f, 4.f, 1.5f), 4.f);
    EXPECT_FLOAT_EQ(lerp(2.f, 4.f, -1.f), 2.f);
    EXPECT_FLOAT_EQ(clamp01(0.25f), 0.25f);
    // The limit applies to the squared distance: 5e-6 squares to 2.5e-11 and passes, 2e-5 squares
    // to 4e-10 and fails.
    EXPECT_TRUE(nearlyEqual({0, 0, 0}, {0, 0, 5e-6f}));
    EXPECT_FALSE(nearlyEqual({0, 0, 0}, {0, 0, 2e-5f}));
}
