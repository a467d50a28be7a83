// Placement, regroup, following and the width: a member's life inside the formation.
#include "tests/game/crowd_fixture.h"

using namespace crowdtest;
using game::CrowdController;

namespace {

// These tests place members in the formation, advance the engine by whole frames and compare
// position and state with worked-out values. A frame here lasts a sixteenth of a second, so eight
// frames are the half second that a run to a slot takes. State -1 marks a member still on its way
// and 0 one that follows the rig. Positions relative to the rig show the run itself, while world
// positions show following and the width limits.
class CrowdFormation : public CrowdFixture {};

TEST_F(CrowdFormation, PlacedOnItsSlotItFollowsFromTheFirstFrame) {
    CrowdController& c = addMember({1, 0, -1});
    frames(1);
    EXPECT_EQ(c.state, 0);
    expectNear(c.object().localPosition(), {1, 0, -1});
    rig.setPosition({0, 0, 30});
    frames(1);
    expectNear(c.object().position(), {1, 0, 29});
}

TEST_F(CrowdFormation, PlacedElsewhereItRunsToItsSlotInHalfASecond) {
    CrowdController& c = addMember({0, 0, 0});
    c.setBaseLocalPosition({4, 0, 0}, {0, 0, -1});
    frames(4);  // a quarter second: half way
    EXPECT_EQ(c.state, -1);
    expectNear(c.object().localPosition(), {2, 0, -0.5f});
    frames(3);
    EXPECT_EQ(c.state, -1);
    frames(1);  // exactly 0.5 s
    EXPECT_EQ(c.state, 0);
    expectNear(c.object().localPosition(), {0, 0, -1});
}

TEST_F(CrowdFormation, RegroupGoesToTheGatheringPointThenOutToTheSlot) {
    CrowdController& c = addMember({4, 0, 0});
    frames(1);
    c.setBaseLocalPosition2({0, 0, 0}, {0, 0, -2.5f}, 0);
    frames(8);
    EXPECT_EQ(c.state, -1);
    expectNear(c.object().localPosition(), {0, 0, 0});
    frames(4);
    expectNear(c.object().localPosition(), {0, 0, -1.25f});
    frames(4);
    EXPECT_EQ(c.state, 0);
    expectNear(c.object().localPosition(), {0, 0, -2.5f});
}

// Gathering point and slot are both where the member already stands, so only the state can show
// the wait. After 1 + 7 = 8 frames the half second is just used up and the state is still -1; the
// ninth frame turns it to 0.
TEST_F(CrowdFormation, RegroupOntoItsOwnSlotWaitsHalfASecondBeforeFollowing) {
    CrowdController& c = addMember({1, 0, -1});
    frames(1);
    c.setBaseLocalPosition2({1, 0, -1}, {1, 0, -1}, 0);
    frames(1);
    EXPECT_EQ(c.state, -1);
    frames(7);
    EXPECT_EQ(c.state, -1);
    frames(1);
    EXPECT_EQ(c.state, 0);
}

TEST_F(CrowdFormation, ANegativeHeadStartHoldsTheMemberStill) {
    CrowdController& c = addMember({4, 0, 0});
    frames(1);
    // The last argument is the time the run starts with. From -0.25 s the first four frames only
    // bring it up to zero, and four more cover half of the half-second leg, from x 4 to x 2.
    c.setBaseLocalPosition2({0, 0, 0}, {0, 0, -1}, -0.25f);
    frames(4);
    expectNear(c.object().localPosition(), {4, 0, 0});
    frames(4);
    expectNear(c.object().localPosition(), {2, 0, 0});
}

struct ClampCase {
    float slotX, z;
    bool funnel;
    float expectedX;
};

TEST_F(CrowdFormation, FollowingHoldsWorldXInsideTheTrackOrTheFunnel) {
    const ClampCase cases[] = {
        {10, 0, false, 8.76f},  {-9, 0, false, -8.76f}, {3, 0, false, 3},
        // funnel centred on x 3, half width 1.5, narrowest at z 100
        {20, 90, true, 9.5f},   {-20, 90, true, -3.5f}, {5, 90, true, 5},
        {20, 100, true, 4.5f},  {-20, 100, true, 1.5f}, {-20, 110, true, 1.5f},
    };
    for (const ClampCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "slot x " << k.slotX << " z " << k.z << " funnel " << k.funnel);
        CrowdController& c = addMember({k.slotX, 0, 0});
        if (k.funnel) {
            c.TriggerShrinkWidth(3, 100, 2);  // at once: half width 1.5
        }
        rig.setPosition({0, 0, k.z});
        frames(2);
        EXPECT_NEAR(c.object().position().x, k.expectedX, 1e-4f);
        EXPECT_NEAR(c.object().position().z, k.z, 1e-4f);
        engine.world.destroy(&c.object());
        frames(1);
    }
}

// Held at the edge while the rig runs on, then back on its slot as soon as the group has
// moved over far enough: where the slot is, not where the edge held it.
TEST_F(CrowdFormation, AClampedFollowerReturnsToItsSlotWhenTheTrackAllows) {
    CrowdController& c = addMember({10, 0, -2});
    frames(1);  // takes its slot
    for (float z : {3.f, 250.f, 1000.5f}) {
        rig.setPosition({0, 0, z});
        frames(1);
        EXPECT_NEAR(c.object().position().x, 8.76f, 1e-4f);
        EXPECT_NEAR(c.object().position().z, z - 2, 1e-3f);
    }
    group.setLocalPosition({-4, 0, 0});
    frames(1);
    EXPECT_EQ(c.object().localPosition(), pf::Vec3(10, 0, -2));
    expectNear(c.object().position(), {6, 0, 998.5f});
}

TEST_F(CrowdFormation, NarrowingTakesOneSecondAndAHeadStartEndsItAtOnce) {
    CrowdController& slow = addMember({0, 0, -1});
    CrowdController& fast = addMember({1, 0, -1});
    slow.TriggerShrinkWidth(0, 50, 0);
    fast.TriggerShrinkWidth(0, 50, 2);
    frames(1);
    EXPECT_FLOAT_EQ(fast.widthSize, 1.5f);
    EXPECT_FALSE(fast.changeWidth);
    frames(7);
    // Half a second in, the width is midway between 8.76 and 1.5: 10.26 / 2 = 5.13.
    EXPECT_NEAR(slow.widthSize, 5.13f, 1e-4f);
    frames(8);
    EXPECT_FLOAT_EQ(slow.widthSize, 1.5f);
    frames(1);
    EXPECT_FALSE(slow.changeWidth);
    slow.ExpandWidth();
    EXPECT_FLOAT_EQ(slow.widthSize, 8.76f);
    EXPECT_TRUE(slow.bridgeIn);  // expanding does not end the funnel
}

TEST_F(CrowdFormation, LeavingTheBridgeEndsANarrowingHalfWay) {
    CrowdController& c = addMember({0, 0, -1});
    pf::SceneObject& out = engine.world.create("BridgeOutTrigger");
    out.setTag("BridgeOut");
    auto* box = out.add<pf::BoxVolume>();
    box->isTrigger = true;
    box->size = {20, 4, 1};
    out.setPosition({0, 0, 20});
    c.TriggerShrinkWidth(2, 30, 0);
    frames(8);
    EXPECT_LT(c.widthSize, 8.f);
    // The slot is one unit behind the rig, so a rig at z 21 carries the member to z 20, the middle
    // of the trigger.
    rig.setPosition({0, 0, 21});
    frames(2);
    EXPECT_FALSE(c.bridgeIn);
    EXPECT_FALSE(c.changeWidth);
    EXPECT_FLOAT_EQ(c.widthSize, 8.76f);
    EXPECT_FLOAT_EQ(c.centerX, 0);
}

// A subtract gate parks its followers far off the track without a parent. The member is
// still in state 0: it must stay parked, not come back at its slot read in world terms.
TEST_F(CrowdFormation, AParkedFollowerStaysParked) {
    CrowdController& c = addMember({1, 0, -1});
    rig.setPosition({0, 0, 40});
    frames(1);
    c.object().setParent(nullptr);
    c.object().setPosition({-1000, -1000, -1000});
    frames(3);
    EXPECT_EQ(c.state, 0);
    expectNear(c.object().position(), {-1000, -1000, -1000});
}

}  // namespace
