#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"
#include "platform/physics/rigid_body.h"
#include "tests/platform/physics_sim.h"

using namespace pf;
using namespace physicstest;

namespace {

// Takes away every box that touches it, at once, and destroys that box's object.
struct Shredder : Component {
    static constexpr const char* kTypeName = "Shredder";
    void onContactBegin(BoxVolume& other) override {
        // `destroy` leaves the object in place for the moment, which is what lets the next line
        // still reach it to remove the box.
        world().destroy(&other.object());
        other.object().remove(&other);
    }
};

// When a contact of its own ends, gives another object a recorder of its contacts.
struct RecorderGiver : Component {
    static constexpr const char* kTypeName = "RecorderGiver";
    Sim* sim = nullptr;
    SceneObject* receiver = nullptr;
    void onContactEnd(BoxVolume&) override {
        if (receiver) sim->record(*receiver, "second");
        receiver = nullptr;
    }
};

}  // namespace

TEST_F(PhysicsTest, FallingBoxComesToRestOnAPlatform) {
    box("Platform", {0, 0, 0}, {10, 1, 10}, false);
    BoxVolume& crate = box("Crate", {1, 5, 2}, {1, 1, 1}, false);
    RigidBody& rb = body(crate.object(), false);
    steps(200);
    const Vec3 p = crate.object().position();
    // The crate's centre rests half its height above that top: 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(p.y, 1.0f, 0.01f);  // its bottom on the platform's top at 0.5
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.z, 2);
    EXPECT_NEAR(rb.velocity.y, 0, 0.25f);
    // A second look after more steps catches a crate that slowly sinks in or creeps upwards.
    steps(50);
    EXPECT_NEAR(crate.object().position().y, 1.0f, 0.01f);
}

TEST_F(PhysicsTest, KinematicBodyThroughATriggerBeginsOnceAndEndsOnceOnBothSidesAndItsBodyObject) {
    BoxVolume& gate = box("Gate", {0, 0, 10}, {4, 4, 1}, true);
    record(gate.object(), "gate");
    SceneObject& rig = e.world.create("Rig");
    body(rig, true);
    BoxVolume& queen = box("Queen", {0, 0, 0}, {1, 1, 1}, false, &rig);
    record(queen.object(), "queen");
    record(rig, "rig");
    // The gate fills z from 9.5 to 10.5 and the queen reaches 0.5 each way, so they overlap while
    // the rig is between about 9 and 11. That takes several steps of 0.2, and none of them may
    // repeat the begin.
    for (int i = 0; i < 100; ++i) {
        rig.setPosition({0, 0, i * 0.2f});
        steps(1);
    }
    // The rig has no box of its own; it is told because its body carries the queen.
    EXPECT_EQ(journal, (Journal{"gate: begin Queen", "queen: begin Gate", "rig: begin Gate",
                                "gate: end Queen", "queen: end Gate", "rig: end Gate"}));
}

TEST_F(PhysicsTest, ATurnedBoxTouchesByTheWorldBoxAroundIt) {
    BoxVolume& post = box("Post", {1.8f, 0, 0}, {1, 1, 1}, true);  // x from 1.3 to 2.3
    record(post.object(), "post");
    BoxVolume& crate = box("Crate", {0, 0, 0}, {2, 2, 2}, false);
    body(crate.object(), true);
    steps(1);
    EXPECT_TRUE(journal.empty());  // square on, it reaches x = 1
    // Half the width, 1, times the square root of 2 gives 1.41, which passes the post's near face
    // at 1.3.
    crate.object().setEuler({0, 45, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"post: begin Crate"}));  // turned, its bounds reach x = 1.41
}

TEST_F(PhysicsTest, BoxesWithoutBodiesNeverTouch) {
    BoxVolume& a = box("A", {0, 0, 0}, {2, 2, 2}, true);
    BoxVolume& b = box("B", {0.5f, 0, 0}, {2, 2, 2}, false);
    record(a.object(), "a");
    record(b.object(), "b");
    // The boxes overlap from the start and one is a trigger, yet a pair needs a body on at least
    // one side.
    steps(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(e.physics.touchingCount(), 0u);
}

TEST_F(PhysicsTest, ABoxMovesWithTheBodyItWasCarriedUnderAndStopsWhenThatBodyGoes) {
    BoxVolume& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    record(zone.object(), "zone");
    SceneObject& holder = e.world.create("Holder");
    box("Parcel", {0, 0, 0}, {1, 1, 1}, false, &holder);
    SceneObject& cart = e.world.create("Cart");
    cart.setPosition({0, 0, 50});
    RigidBody& wheels = body(cart, true);
    steps(2);
    EXPECT_TRUE(journal.empty());  // nothing that touches moves yet
    // The second argument keeps the world position, so the parcel stays in the zone although the
    // cart stands at z = 50.
    holder.setParent(&cart, true);  // the parcel's grandparent now has a body
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone: begin Parcel"}));
    // Nothing moves here: losing the only body of the pair is enough to end the contact.
    cart.remove(&wheels);
    steps(1);
    EXPECT_EQ(journal, (Journal{"zone: begin Parcel", "zone: end Parcel"}));
}

TEST_F(PhysicsTest, ConstraintsFreezeTheirAxes) {
    struct Case {
        int constraints;
        Vec3 force, torque;
        bool xMoves, yMoves, zMoves;
        Vec3 spinAxes;  // which angular velocity components may be non-zero
    };
    // Gravity is on in every row, so y changes wherever it is not frozen, even with no upward
    // force, as in the second and third rows.
    const Case cases[] = {
        {FreezePosY, {50, 0, 50}, {}, true, false, true, {}},
        {FreezePosX | FreezePosZ, {50, 0, 50}, {}, false, true, false, {}},
        {FreezeRotX | FreezeRotZ, {}, {5, 5, 5}, false, true, false, {0, 1, 0}},
        {FreezeAll, {50, 50, 50}, {5, 5, 5}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SceneObject& o = e.world.create("Body");
        o.setPosition({0, 10, 0});
        RigidBody& rb = body(o, false);
        rb.constraints = c.constraints;
        // Forces are used up by each step, so they have to be added again before the next.
        for (int i = 0; i < 10; ++i) {
            rb.addForce(c.force);
            rb.addTorque(c.torque);
            steps(1);
        }
        const Vec3 p = o.position();
        SCOPED_TRACE(c.constraints);
        // Exact comparison is intended: a frozen axis may not drift by even the smallest amount,
        // and the start values 0 and 10 are exact as floats.
        EXPECT_EQ(p.x != 0, c.xMoves);
        EXPECT_EQ(p.y != 10, c.yMoves);
        EXPECT_EQ(p.z != 0, c.zMoves);
        EXPECT_EQ(rb.angularVelocity.x != 0, c.spinAxes.x != 0);
        EXPECT_EQ(rb.angularVelocity.y != 0, c.spinAxes.y != 0);
        EXPECT_EQ(rb.angularVelocity.z != 0, c.spinAxes.z != 0);
        // The step after `destroy` clears the body away before the next case begins.
        e.world.destroy(&o);
        steps(1);
    }
}

// A kinematic body drops the forces it is given at each step; switched to dynamic it moves by
// gravity and by whatever force it was given since the last step, and switched back it stops.
TEST_F(PhysicsTest, AKinematicBodySwitchedToDynamicMovesByTheForcesGivenSinceTheLastStep) {
    struct Case {
        const char* name;
        bool pushWhileKinematic;  // pushed up, then a step while still kinematic
        bool pushJustBefore;      // pushed up just before it is switched to dynamic
        bool rises;
    };
    const Case cases[] = {
        {"not pushed", false, false, false},
        {"pushed a step before", true, false, false},
        {"pushed just before", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = e.world.create("Body");
        o.setPosition({0, 10, 0});
        // Made as a level file makes it: kinematic before the physics hears of it.
        auto& rb = *static_cast<RigidBody*>(o.addUnannounced(ComponentType::of<RigidBody>()));
        rb.setKinematic(true);
        e.world.announceCreated(o);
        steps(2);
        if (c.pushWhileKinematic) rb.addForce({0, 5000, 0});
        steps(1);
        EXPECT_EQ(o.position().y, 10);  // kinematic: never moved by the physics
        if (c.pushJustBefore) rb.addForce({0, 5000, 0});
        rb.setKinematic(false);
        steps(1);
        EXPECT_EQ(o.position().y > 10, c.rises);
        EXPECT_NE(o.position().y, 10);  // falling or rising, it moves
        rb.setKinematic(true);
        const float y = o.position().y;
        steps(3);
        EXPECT_EQ(o.position().y, y);
        e.world.destroy(&o);
        steps(1);
    }
}

TEST_F(PhysicsTest, ForceAtAPointAlsoTurnsTheBody) {
    SceneObject& o = e.world.create("Block");
    o.setPosition({0, 0, 5});
    RigidBody& rb = body(o, false, false);
    rb.addForceAtPosition({0, 0, 10}, {0, 1, 5});  // pushed forward above its centre
    // Torque is the arm crossed with the force: the point lies (0, 1, 0) from the centre, and (0,
    // 1, 0) x (0, 0, 10) = (10, 0, 0). It is pending until a step uses it.
    EXPECT_TRUE(nearlyEqual(rb.pendingTorque(), {10, 0, 0}));
    steps(1);
    EXPECT_GT(rb.velocity.z, 0);
    EXPECT_GT(rb.angularVelocity.x, 0);  // tips forward about +x
    EXPECT_TRUE(nearlyEqual(rb.pendingForce(), {}));  // spent by the step
    steps(5);
    EXPECT_GT(o.forward().y, -1.f);
    EXPECT_LT(o.forward().y, 0.f);  // its front dips
}

TEST_F(PhysicsTest, ABoxThatLeavesWhileTouchingEndsItsContactForTheSurvivorOnly) {
    enum Leave { Deactivate, Disable, Destroy };
    for (Leave how : {Deactivate, Disable, Destroy}) {
        journal.clear();
        BoxVolume& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
        BoxVolume& walker = box("Walker", {0, 0, 0}, {1, 1, 1}, false);
        body(walker.object(), true);
        record(zone.object(), "zone");
        record(walker.object(), "walker");
        steps(1);
        ASSERT_EQ(journal, (Journal{"zone: begin Walker", "walker: begin Zone"}));
        // The three ways out must look alike to the zone. When only the box is disabled, the
        // walker's recorder is still switched on, but it hears no end either.
        if (how == Deactivate) walker.object().setActive(false);
        if (how == Disable) walker.setEnabled(false);
        if (how == Destroy) e.world.destroy(&walker.object());
        // The second step would show an end reported twice.
        steps(2);
        SCOPED_TRACE(how);
        EXPECT_EQ(journal, (Journal{"zone: begin Walker", "walker: begin Zone", "zone: end Walker"}));
        EXPECT_EQ(e.physics.touchingCount(), 0u);
        e.world.destroy(&zone.object());
        // In the `Destroy` round the walker is already gone, so its reference must not be used
        // again.
        if (how != Destroy) e.world.destroy(&walker.object());
        steps(1);
    }
}

TEST_F(PhysicsTest, DestroyingBoxesInsideContactCallbacksIsSafe) {
    BoxVolume& shredder = box("Shredder", {0, 0, 0}, {10, 4, 4}, true);
    shredder.object().add<Shredder>();
    record(shredder.object(), "shredder");
    for (const char* name : {"A", "B"}) {
        // A and B stand four units apart, so each touches the shredder but not the other.
        BoxVolume& b = box(name, {name[0] == 'A' ? -2.f : 2.f, 0, 0}, {1, 1, 1}, false);
        body(b.object(), true);
        record(b.object(), name);
    }
    steps(3);
    // The begin reaches every listener collected for it; only the survivor hears the end.
    EXPECT_EQ(journal, (Journal{"shredder: begin A", "A: begin Shredder", "shredder: begin B",
                                "B: begin Shredder", "shredder: end A", "shredder: end B"}));
    // Only the shredder's own box is left.
    EXPECT_EQ(e.physics.boxCount(), 1u);
    EXPECT_EQ(e.physics.touchingCount(), 0u);
    EXPECT_EQ(e.world.findByName("A"), nullptr);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameRun) {
    auto run = [] {
        // A whole new engine for each run, so nothing can carry over from the first to the second.
        Sim t;
        t.box("Floor", {0, 0, 0}, {20, 1, 40}, false);
        BoxVolume& sensor = t.box("Sensor", {0, 1, 5}, {20, 1, 2}, true);
        t.record(sensor.object(), "sensor");
        for (int i = 0; i < 6; ++i) {
            // Blocks are 1 wide but only 0.7 apart in x, and each starts one unit higher than the
            // last, so they can meet as they fall and the result depends on the order in which
            // pairs are handled.
            BoxVolume& b = t.box(("Block" + std::to_string(i)).c_str(), {i * 0.7f, 2.f + i, 0}, {1, 1, 1}, false);
            // The push lands half a unit above each block's centre, so it adds spin as well as
            // speed.
            t.body(b.object(), false).addForceAtPosition({0, 0, 300}, {i * 0.7f, 2.5f + i, 0});
        }
        t.steps(120);
        std::vector<std::string> out = t.journal;
        for (const auto& o : t.e.world.objects()) {
            const Vec3 p = o->position();
            // `std::to_string` writes six decimals, so the runs are compared to that precision.
            out.push_back(o->name() + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        }
        return out;
    };
    const auto first = run();
    // Floor, sensor and six blocks give eight position lines; a ninth can only come from the
    // journal.
    EXPECT_GT(first.size(), 8u);  // the blocks slid through the sensor
    EXPECT_EQ(first, run());
}

TEST_F(PhysicsTest, StandingTriggersAreMetWhereTheyStandAfterBeingMovedOrResized) {
    // Boxes without a body keep their bounds between steps until they move: a trigger moved
    // or resized by game code must be met at its new place, and not at its old one.
    BoxVolume& gate = box("Gate", {0, 0, 10}, {2, 2, 1}, true);
    record(gate.object(), "gate");
    BoxVolume& walker = box("Walker", {0, 0, 0}, {1, 1, 1}, false);
    body(walker.object(), true);
    steps(3);
    EXPECT_TRUE(journal.empty());

    gate.object().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"gate: begin Walker"}));

    // The object itself stays put and only the box's fields change. The gate now spans z from 4.95
    // to 5.05, while the walker reaches 0.5, so bounds kept from the last step would miss the end.
    gate.size = {0.1f, 0.1f, 0.1f};
    gate.center = {0, 0, 5};
    steps(1);
    EXPECT_EQ(journal, (Journal{"gate: begin Walker", "gate: end Walker"}));
}

TEST_F(PhysicsTest, ASceneThatGoesEndsItsContactsWithoutCallingItsComponents) {
    BoxVolume& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    record(gate.object(), "gate");
    BoxVolume& walker = box("Walker", {0, 0, 0}, {1, 1, 1}, false);
    body(walker.object(), true);
    record(walker.object(), "walker");
    steps(1);
    ASSERT_EQ(journal, (Journal{"gate: begin Walker", "walker: begin Gate"}));
    // Unlike destroying one box, clearing the scene sends no end to either side, although the pair
    // is dropped at once.
    e.world.clearScene();
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(e.physics.touchingCount(), 0u);
}

// A kept trigger touched by a scene's boxes: the pairs go with the scene, so boxes of the next
// scene in the same place (on the same slots, once a step has passed) begin their contacts.
TEST_F(PhysicsTest, AKeptTriggerMeetsTheNextScenesBoxesAfresh) {
    BoxVolume& gate = box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    record(gate.object(), "gate");
    e.world.keepAcrossLoads(&gate.object());
    // The three boxes also overlap one another, but they have no recorders, so only the gate's
    // three begins are logged.
    for (const char* name : {"A", "B", "C"}) body(box(name, {0, 0, 0}, {1, 1, 1}, false).object(), true, false);
    steps(1);
    ASSERT_EQ(journal.size(), 3u);
    e.world.clearScene();
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(e.physics.touchingCount(), 0u);
    // Lets the cleared boxes give up their slots, so that D and E can take them over. A pair left
    // from A or B would then hide a begin.
    steps(1);
    for (const char* name : {"D", "E"}) body(box(name, {0, 0, 0}, {1, 1, 1}, false).object(), true, false);
    steps(1);
    Journal next(journal.begin() + 3, journal.end());
    // Sorted because the order in which D and E are met is not part of the check.
    std::sort(next.begin(), next.end());
    EXPECT_EQ(next, (Journal{"gate: begin D", "gate: begin E"}));
    // Gate with D and gate with E: the overlap between the two kinematic boxes D and E is not
    // counted.
    EXPECT_EQ(e.physics.touchingCount(), 2u);
}

namespace {

// A follower-like template: a kinematic body on the root, a switched-off plank box and a box
// on an inactive child, all in one place.
struct IdleBoxes : PhysicsTest {
    // The root is filled in by the constructor, once the objects exist.
    Blueprint follower{"Follower", "", nullptr};

    IdleBoxes() {
        SceneObject& root = e.world.createBlueprintObject("Follower");
        root.add<RigidBody>()->setKinematic(true);
        root.add<ContactRecorder>()->label = "follower";
        SceneObject& plank = e.world.createBlueprintObject("Plank", &root);
        plank.add<BoxVolume>()->setEnabled(false);
        plank.add<ContactRecorder>()->label = "plank";
        SceneObject& spark = e.world.createBlueprintObject("Spark", &root);
        spark.add<BoxVolume>();
        spark.setActive(false);
        follower.root = &root;
    }
    SceneObject& copy(Vec3 at) {
        SceneObject& o = e.world.instantiate(follower, at);
        for (SceneObject* x : {&o, o.child(0)}) x->get<ContactRecorder>()->journal = &journal;
        return o;
    }
};

}  // namespace

TEST_F(IdleBoxes, HoldNoSlotAndTouchNothingUntilSwitchedOnMidLevel) {
    box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    record(*e.world.findByName("Gate"), "gate");
    SceneObject& f = copy({0, 0, 0});
    // Only the gate counts: neither the template's own boxes nor the copy's idle ones are
    // registered.
    EXPECT_EQ(e.physics.boxCount(), 1u);
    EXPECT_EQ(e.physics.slotCount(), 1u);
    steps(3);
    EXPECT_TRUE(journal.empty());

    f.child(0)->get<BoxVolume>()->setEnabled(true);  // laid as a plank where it stands
    EXPECT_EQ(e.physics.boxCount(), 2u);
    steps(1);
    // The follower hears it too, because its body carries the plank.
    EXPECT_EQ(journal, (Journal{"gate: begin Plank", "plank: begin Gate", "follower: begin Gate"}));
    f.child(1)->setActive(true);
    steps(1);
    // Index 3 is the first line after the three above.
    EXPECT_EQ(journal[3], "gate: begin Spark");
    EXPECT_EQ(e.physics.boxCount(), 3u);
}

TEST_F(IdleBoxes, SwitchingOffAndOnAgainEndsAndBeginsWithoutGrowingTheSlots) {
    // Off and on within a frame changes nothing; a step or more off ends the contact and
    // the next step after switching on begins it again, from a reused slot.
    for (int stepsOff : {0, 1, 2, 3}) {
        journal.clear();
        BoxVolume& gate = box("Gate", {0, 0, 0}, {4, 4, 4}, true);
        record(gate.object(), "gate");
        SceneObject& f = copy({0, 0, 0});
        BoxVolume& plank = *f.child(0)->get<BoxVolume>();
        plank.setEnabled(true);
        steps(1);
        // Taken with the gate and the plank both in use, as the ceiling for the twenty rounds that
        // follow.
        const std::size_t slots = e.physics.slotCount();
        for (int i = 0; i < 20; ++i) {
            plank.setEnabled(false);
            // With `stepsOff` at 0 no step sees the box switched off, so the contact simply goes
            // on.
            steps(stepsOff);
            plank.setEnabled(true);
            steps(1);
        }
        SCOPED_TRACE(stepsOff);
        const auto heard = [&](const std::string& line) { return std::count(journal.begin(), journal.end(), line); };
        // One begin from the first step and one for each of the 20 rounds make 21; each round off
        // gives one end. Without a step in between there is just the first begin.
        EXPECT_EQ(heard("gate: begin Plank"), stepsOff == 0 ? 1 : 21);
        EXPECT_EQ(heard("gate: end Plank"), stepsOff == 0 ? 0 : 20);
        EXPECT_EQ(e.physics.touchingCount(), 1u);
        EXPECT_LE(e.physics.slotCount(), slots);
        e.world.destroy(&gate.object());
        e.world.destroy(&f);
        steps(1);
    }
}

TEST_F(PhysicsTest, ABoxDestroyedWhileSwitchedOffEndsItsContactOnce) {
    // With 0 the box is switched off and destroyed before any step, so one end must cover both.
    // With 1 or 3 the end has already been reported, and destroying the box must not report it
    // again.
    for (int stepsOff : {0, 1, 3}) {
        journal.clear();
        BoxVolume& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
        BoxVolume& walker = box("Walker", {0, 0, 0}, {1, 1, 1}, false);
        body(walker.object(), true);
        record(zone.object(), "zone");
        steps(1);
        walker.setEnabled(false);
        steps(stepsOff);
        e.world.destroy(&walker.object());
        steps(2);
        SCOPED_TRACE(stepsOff);
        EXPECT_EQ(journal, (Journal{"zone: begin Walker", "zone: end Walker"}));
        EXPECT_EQ(e.physics.boxCount(), 1u);
        EXPECT_EQ(e.physics.touchingCount(), 0u);
        e.world.destroy(&zone.object());
        steps(1);
    }
}

TEST_F(PhysicsTest, ABoxHandedToAnotherBodyMovesWithItAndItsBodyHearsTheEnd) {
    BoxVolume& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    record(zone.object(), "zone");
    SceneObject& first = e.world.create("First");
    SceneObject& second = e.world.create("Second");
    body(first, true);
    body(second, true);
    record(first, "first");
    record(second, "second");
    SceneObject& holder = e.world.create("Holder", &first);
    box("Parcel", {0, 0, 0}, {1, 1, 1}, false, &holder);  // two levels below its body
    steps(2);
    // The parcel stays inside the zone while it changes hands, so the contact goes on and neither
    // body is told of a begin or an end.
    holder.setParent(&second, true);
    steps(2);
    second.setPosition({0, 0, 50});
    steps(1);
    // The body's listener is looked up when the event happens: `first` carried the parcel at the
    // begin, `second` at the end, so each hears only one half.
    EXPECT_EQ(journal, (Journal{"zone: begin Parcel", "first: begin Zone", "zone: end Parcel", "second: end Zone"}));
}

// A box leaves two triggers in one step; the second had no listener when the contacts were
// found, and is given one before its end is told (by the first end) or between the steps.
TEST(PhysicsEnds, AListenerGivenBeforeAnEndIsToldHearsIt) {
    for (const bool duringTheEnds : {true, false}) {
        SCOPED_TRACE(duringTheEnds ? "given by the first end" : "given before the step");
        Sim sim;
        BoxVolume& first = sim.box("First", {0, 0, 2}, {4, 4, 1}, true);
        BoxVolume& second = sim.box("Second", {0, 0, 3}, {4, 4, 1}, true);
        BoxVolume& crate = sim.box("Crate", {0, 0, 1.2f}, {1, 1, 1}, false);
        sim.body(crate.object(), true);
        auto* giver = first.object().add<RecorderGiver>();
        giver->sim = &sim;
        sim.steps(1);  // the crate touches the first trigger only
        crate.object().setPosition({0, 0, 2.3f});
        sim.steps(1);  // and now both
        if (duringTheEnds) giver->receiver = &second.object();
        else sim.record(second.object(), "second");
        crate.object().setPosition({0, 0, 20});
        sim.steps(1);
        EXPECT_EQ(sim.journal, (Journal{"second: end Crate"}));
    }
}

// The body's object above the box listens, the box's own object does not: both ends of the
// contact still reach it.
TEST_F(PhysicsTest, TheBodyObjectAboveABoxHearsItsContactsAlone) {
    box("Gate", {0, 0, 10}, {4, 4, 1}, true);
    SceneObject& rig = e.world.create("Rig");
    body(rig, true);
    box("Queen", {0, 0, 0}, {1, 1, 1}, false, &rig);
    record(rig, "rig");
    for (int i = 0; i < 100; ++i) {
        rig.setPosition({0, 0, i * 0.2f});
        steps(1);
    }
    EXPECT_EQ(journal, (Journal{"rig: begin Gate", "rig: end Gate"}));
}
