// The engine's collision layers and sleeping bodies: which solids meet, held and loose stacks
// that stand still, a wall of blocks pushed over that comes to rest, and what wakes a sleeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/physics_sim.h"
#include "tests/support/expect_near.h"

using namespace pf;
using namespace physicstest;

// The floor and crate pairs share one world, 10 apart in x, so one run of steps settles all of
// them and a crate's x tells which case it belongs to.
TEST_F(PhysicsTest, LayersDecideWhichSolidsPushEachOtherApart) {
    struct Case {
        const char* what;
        int floorLayer;
        std::uint8_t floorMask;
        int bodyLayer;
        std::uint8_t bodyMask;
        bool rests;
    };
    // A mask has one bit per layer: layer 0 is bit 0 and layer 3 is bit 3, so 0b1001 accepts both
    // and 0b1000 only layer 3. The last two rows show that a refusal by either side alone is
    // enough to let the crate through.
    const Case cases[] = {
        {"by default everything meets", 0, 0xFF, 0, 0xFF, true},
        {"each names the other's layer", 0, 0xFF, 3, 0b1001, true},
        {"the body leaves the floor's layer out", 0, 0xFF, 3, 0b1000, false},
        {"the floor leaves the body's layer out", 0, 0b0001, 3, 0xFF, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        BoxVolume& floor = box("Floor", {x, 0, 0}, {2, 1, 2}, false);
        floor.layer.index = std::uint8_t(c.floorLayer);
        floor.collidesWith.bits = c.floorMask;
        BoxVolume& crate = box("Crate", {x, 2, 0}, {1, 1, 1}, false);
        crate.layer.index = std::uint8_t(c.bodyLayer);
        crate.collidesWith.bits = c.bodyMask;
        body(crate.object(), false);
        x += 10;
    }
    // Stands under the fourth floor, from y -1.5 to -0.5, where only the crate that drops through
    // that floor can pass.
    BoxVolume& sensor = box("Sensor", {30, -1, 0}, {2, 1, 2}, true);
    record(sensor.object(), "sensor");
    steps(60);
    x = 0;
    for (const Case& c : cases) {
        SceneObject* crate = nullptr;
        // The crates share a name, so x picks one out. The exact comparison holds because both
        // loops build x by the same additions and a straight fall leaves it alone.
        for (const auto& o : e.world.objects())
            if (o->name() == "Crate" && o->position().x == x) crate = o.get();
        ASSERT_NE(crate, nullptr);
        // The floor's top is at 0.5, so a resting crate has its centre near 1.0, while one that
        // passed through is far below 0.9 by now.
        EXPECT_EQ(crate->position().y > 0.9f, c.rests) << c.what;
        x += 10;
    }
    EXPECT_EQ(journal, (Journal{"sensor: begin Crate", "sensor: end Crate"})) << "a trigger hears every layer";
}

TEST_F(PhysicsTest, AHeldStackSleepsAtOnceAndStaysPutWhenABodyPushesIntoIt) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false);
    std::vector<RigidBody*> held;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            RigidBody& b = body(box("Block", {float(c), r + 0.5f, 0}, {1, 1, 1}, false).object(), false);
            b.constraints = FreezeAll;
            held.push_back(&b);
        }
    steps(1);
    for (RigidBody* b : held) EXPECT_TRUE(b->isSleeping());
    RigidBody& ram = body(box("Ram", {-3, 1.5f, 0}, {1, 1, 1}, false).object(), false);
    // The speed is set again before each step, so the stack cannot use it up. Unhindered, 5 units
    // a second would carry the ram 10 units, right through the stack.
    for (int i = 0; i < 100; ++i) {
        ram.velocity.x = 5;  // keeps pushing for two seconds
        steps(1);
    }
    for (int k = 0; k < 9; ++k) {
        // Blocks were stored row by row, so k = 5 is column 2 of row 1, at {2, 1.5, 0}. The
        // division k / 3 must stay an integer one.
        testsupport::expectNear(held[std::size_t(k)]->object().position(), {float(k % 3), k / 3 + 0.5f, 0});
        EXPECT_TRUE(held[std::size_t(k)]->isSleeping()) << k;
    }
    // The stack's left face is at -0.5 and the ram is half a unit deep, so they meet at x = -1,
    // which leaves 0.01 for overlap.
    EXPECT_LT(ram.object().position().x, -0.99f) << "the ram stopped at the stack";
}

TEST_F(PhysicsTest, ReleasedBlocksPushedFromTheirFootTumbleWithoutWhirlingAndComeToRest) {
    box("Track", {0, -0.5f, 10}, {17.5f, 1, 40}, false);
    std::vector<RigidBody*> blocks;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) {
            BoxVolume& b = box("Block", {-7.5f + 3 * float(c), r + 0.5f, 0}, {1, 1, 1}, false);
            // The unit box becomes 2.9 wide on columns 3 apart, leaving a gap of 0.1 so that
            // neighbours do not start in contact.
            b.object().setLocalScale({2.9f, 1, 1});
            blocks.push_back(&body(b.object(), false));
        }
    steps(1);
    // All are pushed at the world origin, level with the stack's foot, so the turning arm grows
    // with height: 0.5 for the lowest row, 7.5 for the top one.
    for (RigidBody* b : blocks) b->addForceAtPosition({0, 0, 500}, {0, 0, 0});
    float fastestSpin = 0, fastest = 0;
    for (int i = 0; i < 500; ++i) {
        steps(1);
        // Peaks are taken over every step, since a short burst of speed would be gone by the time
        // the blocks rest.
        for (RigidBody* b : blocks) {
            fastestSpin = std::max(fastestSpin, length(b->angularVelocity));
            fastest = std::max(fastest, length(b->velocity));
        }
    }
    EXPECT_LE(fastestSpin, e.physics.maxAngularSpeed + 1e-3f);
    EXPECT_LT(fastest, 40) << "pushed at 10 units a second, falling a few units: nothing explodes";
    int resting = 0;
    for (RigidBody* b : blocks) {
        EXPECT_TRUE(b->isSleeping()) << "every block still, or fallen away, after ten seconds";
        const Vec3 p = b->object().position();
        if (p.y > -1) {
            ++resting;
            EXPECT_GT(p.z, 0.5f) << "pushed forward";
            // Turned blocks lie by their bounds, a little higher than they stood.
            EXPECT_LT(p.y, 10) << "nothing thrown up high";
        }
    }
    // If every block had fallen off the track, the checks on resting ones would have passed
    // without testing anything.
    EXPECT_GT(resting, 0);
    // Asleep, they stay exactly where they lie.
    std::vector<Vec3> lying;
    for (RigidBody* b : blocks) lying.push_back(b->object().position());
    steps(50);
    for (std::size_t k = 0; k < blocks.size(); ++k) EXPECT_EQ(blocks[k]->object().position(), lying[k]);
}

TEST_F(PhysicsTest, SleepersWakeWhenMovedPushedOrLetGo) {
    box("Floor", {0, -0.5f, 0}, {4, 1, 4}, false);
    RigidBody& crate = body(box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false).object(), false);
    steps(30);
    ASSERT_TRUE(crate.isSleeping());
    // The floor ends at z = 2, so nothing holds the crate here. The sleeper has to notice a move
    // made through its object, with no call on the body.
    crate.object().setPosition({0, 0.5f, 10});  // carried over the gap by the game
    steps(30);
    EXPECT_FALSE(crate.isSleeping());
    EXPECT_LT(crate.object().position().y, -1) << "it falls where it now stands";

    RigidBody& other = body(box("Other", {1, 0.5f, 0}, {1, 1, 1}, false).object(), false);
    steps(30);
    ASSERT_TRUE(other.isSleeping());
    other.addForce({0, 0, 100});
    steps(1);
    EXPECT_GT(other.object().position().z, 0);

    RigidBody& held = body(box("Held", {-1, 0.5f, 0}, {1, 1, 1}, false).object(), false);
    held.constraints = FreezeAll;
    steps(1);
    // Only plain fields are written here. With gravity off, the velocity alone has to move the
    // body: 0.2 units in ten steps, against the 0.1 asked for.
    held.constraints = 0;
    held.useGravity = false;
    held.velocity = {0, 0, 1};
    steps(10);
    EXPECT_GT(held.object().position().z, 0.1f);
}

TEST_F(PhysicsTest, ABodyFallenFarBelowEverythingSleepsForGood) {
    RigidBody& lost = body(box("Lost", {0, 0, 0}, {1, 1, 1}, false).object(), false);
    steps(250);  // 5 s of falling: 120 units
    EXPECT_TRUE(lost.isSleeping());
    const Vec3 p = lost.object().position();
    EXPECT_LT(p.y, e.physics.sleepBelowY);
    // At this speed a step covers about one unit, so a body that sleeps on crossing the line stops
    // well within 5 units below it.
    EXPECT_GT(p.y, e.physics.sleepBelowY - 5);
    steps(10);
    EXPECT_EQ(lost.object().position(), p);
}

TEST_F(PhysicsTest, ALooseStackStandingStillDoesNotDrift) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    std::vector<RigidBody*> stack;
    for (int r = 0; r < 6; ++r) stack.push_back(&body(box("Block", {0, r + 0.5f, 0}, {2, 1, 1}, false).object(), false));
    steps(250);
    for (int r = 0; r < 6; ++r) {
        testsupport::expectNear(stack[std::size_t(r)]->object().position(), {0, r + 0.5f, 0}, 0.02f);
        EXPECT_TRUE(stack[std::size_t(r)]->isSleeping()) << r;
    }
}

TEST_F(PhysicsTest, ABodyFallingAsleepInAStandingTriggerStaysInItUntilItMovesOut) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    BoxVolume& zone = box("Zone", {0, 0.5f, 0}, {2, 2, 2}, true);
    record(zone.object(), "zone");
    RigidBody& crate = body(box("Crate", {0, 0.5f, 0}, {1, 1, 1}, false).object(), false);
    BoxVolume& walker = box("Walker", {-3, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
    body(walker.object(), true, false);
    record(walker.object(), "walker");
    steps(40);
    ASSERT_TRUE(crate.isSleeping());
    // Each place is held for one step, so the contact is found in the first and its end in the
    // second.
    walker.object().setPosition({0, 0.5f, 0});  // a moving trigger passes the sleeper
    steps(1);
    walker.object().setPosition({3, 0.5f, 0});
    steps(1);
    // The zone and the walker may also report each other. Keeping only lines about the crate
    // leaves those out, and the journal is read afresh at each call.
    auto crateOnly = [this] {
        Journal out;
        for (const auto& line : journal)
            if (line.ends_with("Crate")) out.push_back(line);
        return out;
    };
    EXPECT_EQ(crateOnly(), (Journal{"zone: begin Crate", "walker: begin Crate", "walker: end Crate"}));
    crate.object().setPosition({0, 0.5f, 5});  // moved out by the game: it wakes and leaves
    steps(2);
    EXPECT_EQ(crateOnly().back(), "zone: end Crate");
}

// A seat held on every axis carries what falls on it, whichever of the two the world met first.
TEST_F(PhysicsTest, ABodyHeldOnEveryAxisCarriesTheOneThatFallsOnItInEitherOrder) {
    for (bool seatFirst : {true, false}) {
        SCOPED_TRACE(seatFirst ? "seat made first" : "sitter made first");
        const float x = seatFirst ? 0.f : 10.f;
        // The seat's top is at 0.5, so the sitter, half a unit from centre to bottom, should rest
        // at y = 1.
        auto seat = [&] { body(box("Seat", {x, 0, 0}, {2, 1, 2}, false).object(), false).constraints = FreezeAll; };
        if (seatFirst) seat();
        RigidBody& sitter = body(box("Sitter", {x, 2, 0}, {1, 1, 1}, false).object(), false);
        if (!seatFirst) seat();
        steps(120);
        EXPECT_NEAR(sitter.object().position().y, 1.f, 0.05f);
    }
}
