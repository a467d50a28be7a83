// Glass panels: only the queen breaks one, once; the shatter shows under her feet; laid over
// a hole in the track it drops the rig into it, while a queen who steers around it walks on.
#include "game/track/glass_controller.h"
#include "platform/look/particle_effect.h"
#include "tests/game/track_scene.h"

using namespace queentest;

namespace {

int bodiesOn(const pf::SceneObject& obj) {
    int n = 0;
    for (const auto& c : obj.components()) n += dynamic_cast<const pf::RigidBody*>(c.get()) != nullptr;
    return n;
}

}  // namespace

class Glass : public TrackScene {
protected:
    pf::SceneObject* effect = nullptr;

    // A 6 x 6 panel centred at (x, 0, z): its solid top at height 0 and its trigger above.
    game::GlassController* addGlass(float x, float z) {
        pf::SceneObject& panel = engine.world.create("Panel");
        panel.setPosition({x, 0, z});
        auto* solid = panel.add<pf::BoxVolume>();
        solid->center = {0, -0.25f, 0};
        solid->size = {6, 0.5f, 6};
        auto* trig = panel.add<pf::BoxVolume>();
        trig->isTrigger = true;
        trig->center = {0, 1, 0};
        trig->size = {6, 2, 6};
        effect = &engine.world.create("ps_glassBreak");
        effect->add<pf::ParticleEffect>();
        effect->setActive(false);
        auto* glass = panel.add<game::GlassController>();
        glass->vfxPecah = effect;
        return glass;
    }
};

TEST_F(Glass, OnlyTheQueenBreaksItOnceWithTheShatterUnderHerFeet) {
    rig.remove(rigBody);  // a rig that does not fall: the glass is the only thing that moves
    addPlatform(-8.76f, 8.76f, -10, 40);
    game::GlassController* glass = addGlass(2, 10);
    pf::SceneObject& panel = glass->object();
    frames(1);
    spawn(3);

    // A follower standing in the panel first: nothing.
    pf::SceneObject* follower = queen->takeTailMember();
    queen->minusGroupSize();
    follower->setParent(nullptr);
    follower->setPosition({2, 0, 10});
    frames(2);
    EXPECT_FALSE(glass->isFalling);
    EXPECT_EQ(bodiesOn(panel), 0);
    EXPECT_FALSE(effect->activeSelf());
    follower->setPosition({0, 0, -50});

    // The queen, off to one side of the panel's centre: it breaks and drops at once.
    steerTo(1.5f);
    walkThrough(10);
    ASSERT_TRUE(glass->isFalling);
    ASSERT_EQ(bodiesOn(panel), 1);
    auto* body = panel.get<pf::RigidBody>();
    EXPECT_LT(body->velocity.y, -50);  // -50 from the break, and gravity since
    EXPECT_LT(panel.position().y, -3);
    EXPECT_TRUE(effect->activeSelf());
    expectNear(effect->position(), {1.5f, -1, 10});  // under the queen, not the panel (x 2)
    EXPECT_EQ(timesPlayed("slot3"), 1);

    // Held in place and met again: no second body, no second sound, the effect stays.
    body->setKinematic(true);
    panel.setPosition({2, 0, 30});
    effect->setPosition({0, 0, 0});
    walkThrough(30);
    EXPECT_EQ(bodiesOn(panel), 1);
    EXPECT_EQ(timesPlayed("slot3"), 1);
    expectNear(effect->position(), {0, 0, 0});
}

struct HoleCase {
    float queenX;
    bool falls;
};

class GlassOverAHole : public Glass, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(GlassOverAHole, DropsTheQueenWhoStepsOnItAndHoldsForOneWhoSteersAround) {
    const HoleCase c = GetParam();
    addPlatform(-8.76f, 8.76f, -30, 7);  // the track up to the hole,
    addPlatform(-8.76f, -3, 7, 13);      // the lanes either side of it,
    addPlatform(3, 8.76f, 7, 13);
    addPlatform(-8.76f, 8.76f, 13, 60);  // and the track after it
    game::GlassController* glass = addGlass(0, 10);
    frames(1);
    spawn(4);
    steerTo(c.queenX);
    walk(2);
    EXPECT_EQ(glass->isFalling, c.falls);
    EXPECT_EQ(queen->isLose, c.falls);
    EXPECT_EQ(timesPlayed("slot2"), c.falls ? 1 : 0);  // the fall
    if (c.falls) {
        EXPECT_LT(queenObject.position().y, -5);
    } else {
        EXPECT_GT(rig.position().z, 30);
        EXPECT_NEAR(rig.position().y, 0, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(QueenAt, GlassOverAHole,
                         ::testing::Values(HoleCase{0, true}, HoleCase{1.5f, true}, HoleCase{-6, false},
                                           HoleCase{6, false}));
