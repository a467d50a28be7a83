/*
 * Steps an engine frame by frame to pin down when a particle burst counts as started and how long
 * a trail keeps its points. Both tests use frames of 0.1 seconds, so the expected times and counts
 * follow from the number of frames run.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/look/particle_effect.h"
#include "platform/look/trail.h"

using namespace pf;

TEST(ParticleEffect, BurstRestartsEachTimeItsObjectIsShownAgain) {
    Engine e;
    SceneObject& o = e.world.create("ps_DeadBlue");
    o.setActive(false);
    auto& fx = *o.add<ParticleEffect>();
    fx.duration = 0.5f;
    e.frame(0.1f);
    EXPECT_LT(fx.activatedAt, 0) << "never shown yet";

    o.setActive(true);
    e.frame(0.1f);
    const double first = fx.activatedAt;
    // The hidden frame counts towards the clock: two frames of 0.1 make 0.2.
    EXPECT_NEAR(first, 0.2, 1e-6);
    EXPECT_TRUE(fx.playing());
    // Six frames are 0.6 seconds, longer than the burst's 0.5, so it finishes while its start time
    // stays.
    for (int i = 0; i < 6; ++i) e.frame(0.1f);
    EXPECT_NEAR(fx.activatedAt, first, 1e-9) << "staying active does not restart it";
    EXPECT_FALSE(fx.playing());

    o.setActive(false);
    e.frame(0.1f);
    o.setActive(true);
    e.frame(0.1f);
    EXPECT_NEAR(fx.activatedAt, e.time.now, 1e-9);
    EXPECT_TRUE(fx.playing());

    // Hidden and shown again between two frames, or switched off and on: it starts over too.
    for (int i = 0; i < 6; ++i) e.frame(0.1f);
    o.setActive(false);
    o.setActive(true);
    e.frame(0.1f);
    EXPECT_NEAR(fx.activatedAt, e.time.now, 1e-9);
    for (int i = 0; i < 6; ++i) e.frame(0.1f);
    fx.setEnabled(false);
    fx.setEnabled(true);
    e.frame(0.1f);
    EXPECT_NEAR(fx.activatedAt, e.time.now, 1e-9);
}

TEST(Trail, KeepsRecentPointsOnlyWhileEmitting) {
    Engine e;
    SceneObject& o = e.world.create("Trail");
    auto& trail = *o.add<Trail>();
    trail.time = 0.25f;
    e.frame(0.1f);
    EXPECT_TRUE(trail.points().empty());
    trail.setEmitting(true);
    for (int i = 0; i < 5; ++i) {
        o.setPosition({0, 0, float(i)});
        e.frame(0.1f);
    }
    // Points were laid at 0.2, 0.3, 0.4, 0.5 and 0.6; with 0.25 seconds to live, those before 0.35
    // are gone.
    ASSERT_EQ(trail.points().size(), 3u) << "points older than the trail's time are dropped";
    EXPECT_EQ(trail.points().back().position, Vec3(0, 0, 4));
    trail.setEmitting(false);
    // Old points go on ageing after emission stops, and 0.4 seconds outlasts them all.
    for (int i = 0; i < 4; ++i) e.frame(0.1f);
    EXPECT_TRUE(trail.points().empty());

    // Idle, it has left the frame steps; emitting again brings it back.
    trail.setEmitting(true);
    e.frame(0.1f);
    EXPECT_EQ(trail.points().size(), 1u);
}
