// A jump over a gap: the take-off marker throws the rig so that it flies the ramp's length
// at run speed, carrying the queen and the crowd; without the ramp the gap is a fall.
#include "game/track/jump_ramp.h"
#include "tests/game/track_scene.h"

using namespace queentest;

struct JumpCase {
    bool ramp;
    float speed;
};

class Jump : public TrackScene, public ::testing::WithParamInterface<JumpCase> {
protected:
    pf::SceneObject& marker(const char* tag, float z) {
        pf::SceneObject& m = engine.world.create(tag);
        m.setTag(tag);
        m.setPosition({0, 0, z});
        auto* box = m.add<pf::BoxVolume>();
        box->isTrigger = true;
        box->center = {0, 1, 0};
        box->size = {17.52f, 2, 0.5f};
        return m;
    }
};

TEST_P(Jump, TheRampCarriesTheRigAndCrowdOverTheGapAndWithoutItTheyFall) {
    const JumpCase c = GetParam();
    addPlatform(-8.76f, 8.76f, -30, 20);  // a gap of 16 from 20 to 36
    addPlatform(-8.76f, 8.76f, 36, 150);
    pf::SceneObject& takeOff = marker("JumpTrigger", 19.5f);
    if (c.ramp) takeOff.add<game::JumpRamp>()->length = 24;
    marker("LandTrigger", 47);
    frames(1);
    spawn(5);

    mover->speedZ = c.speed;
    float highest = 0, lowestFollower = 100;
    while (rig.position().z < 34 && rig.position().y > -3) {
        frames(1);
        highest = std::max(highest, rig.position().y);
        if (rig.position().z > 24 && rig.position().z < 32)
            for (pf::SceneObject* m : queen->listCrowd) lowestFollower = std::min(lowestFollower, m->position().y);
    }
    walk(2, c.speed);
    EXPECT_EQ(queen->isLose, !c.ramp);
    if (c.ramp) {
        EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "queen_jumpEnd");
        EXPECT_GT(highest, 1);
        EXPECT_GT(lowestFollower, 0.5f);  // the crowd flew with her
        EXPECT_NEAR(rig.position().y, 0, 0.05f);
        EXPECT_GT(rig.position().z, 50);
        EXPECT_EQ(rig.get<pf::RigidBody>(), nullptr);  // the landing takes it, as always
        EXPECT_EQ(queen->groupSize, 5);
    } else {
        EXPECT_LT(queenObject.position().y, -5);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Jump,
                         ::testing::Values(JumpCase{true, 20}, JumpCase{true, 12}, JumpCase{false, 20}),
                         [](const auto& info) {
                             return std::string(info.param.ramp ? "Ramp" : "NoRamp") +
                                    std::to_string(static_cast<int>(info.param.speed));
                         });

TEST(JumpRamp, TheThrowKeepsTheRigUpForTheLengthAtItsSpeed) {
    struct Case {
        float length, speed, up;
    };
    // airtime = length / speed; up = g * airtime / 2
    const Case cases[] = {{24, 20, 9.81f * 1.2f / 2}, {10, 20, 9.81f * 0.5f / 2}, {24, 0, 0}, {0, 20, 0}, {24, -5, 0}, {3e38f, 1e-30f, 0}};
    for (const Case& c : cases) EXPECT_NEAR(game::JumpRamp::launchSpeed(c.length, c.speed, 9.81f), c.up, 1e-4f);
}
