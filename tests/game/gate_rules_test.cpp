// Gates: their labels, their sign going dark, and what they do to the crowd when the queen
// walks through them in the real loop.
#include "game/track/gate_handler.h"
#include "tests/game/queen_scene.h"

using namespace queentest;

namespace {

// Pairs a gate's rule component with the object that carries it, whose children are the signs and
// the label. The tests build such gates on the track, walk the queen through, and follow the order
// into the crowd. An order sets currentGroupSize, the intended size, at once, while groupSize
// counts followers that exist and catches up over later frames. That is why many tests run about a
// dozen frames before comparing the two.
struct GateParts {
    game::GateHandler* gate;
    pf::SceneObject* object;
};

}  // namespace

class Gates : public QueenScene {
protected:
    GateParts addGate(int kind, int quantity, float z, float x = 0) {
        // Both z and x go into the name, so the two gates of a pair at the same z remain distinct.
        pf::SceneObject& trig = trigger("Gate" + std::to_string(z) + "_" + std::to_string(x), "Gate", {x, 0, z});
        pf::SceneObject* obj = trig.parent();
        trig.get<pf::BoxVolume>()->size = {2, 4, 0.5f};
        for (const char* child : {"ps_gateRepeat (1)", "ps_gateRepeat_red", "Bg"}) engine.world.create(child, obj);
        pf::SceneObject& text = engine.world.create("Text", obj);
        auto* gate = obj->add<game::GateHandler>();
        gate->text = text.add<pf::TextLabel>();
        // The kind selects the rule: 0 multiplies, 1 adds and 2 subtracts. For another value the
        // label is left as it was.
        gate->tipeGate = kind;
        gate->quantity = quantity;
        return {gate, obj};
    }
    std::string label(const GateParts& g) const { return g.gate->text->text; }
};

TEST_F(Gates, LabelsShowSignAndNumberAndNeverANegative) {
    struct Case {
        int kind, quantity;
        const char* shown;
        int stored;
    };
    const Case cases[] = {{2, 5, "-5", 5}, {1, 10, "+10", 10}, {0, 3, "3X", 3},
                          {2, -3, "-0", 0}, {1, -3, "+0", 0}, {0, -3, "0X", 0}};
    float z = 100;
    for (const Case& c : cases) {
        GateParts g = addGate(c.kind, c.quantity, z += 10);
        frames(1);
        EXPECT_EQ(label(g), c.shown);
        EXPECT_EQ(g.gate->quantity, c.stored);
    }
    GateParts odd = addGate(7, 4, z += 10);
    odd.gate->text->text = "keep";
    frames(1);
    EXPECT_EQ(label(odd), "keep");
}

TEST_F(Gates, AddGateOrdersFollowersThatArriveOverTheNextFramesWithChimeAndSignOff) {
    GateParts g = addGate(1, 15, 5);
    frames(1);
    spawn(25);
    walkThrough(5);
    EXPECT_EQ(timesPlayed("slot4"), 1);
    EXPECT_EQ(queen->countToMake, 2);
    // The goal of 25 + 15 = 40 stands as soon as the gate is passed, before the new followers have
    // all been made.
    EXPECT_EQ(queen->currentGroupSize, 40);
    frames(12);
    EXPECT_EQ(queen->groupSize, 40);
    EXPECT_FALSE(g.object->childNamed("ps_gateRepeat (1)")->activeSelf());
    EXPECT_FALSE(g.object->childNamed("Text")->activeSelf());
    EXPECT_TRUE(g.object->childNamed("Bg")->activeSelf());
}

TEST_F(Gates, MultiplyGatesCountFromTheCrowdThatExists) {
    struct Case {
        int before, factor, after;
        const char* logLine;
    };
    // A multiply gate of 0 would create "fewer than none": nothing is created.
    const Case cases[] = {{10, 3, 30, "3, 20"}, {0, 3, 3, "3, 3"}, {10, 1, 10, "1, 0"}, {6, 0, 6, "0, 0"}};
    float z = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        addGate(0, c.factor, z += 10);
        frames(1);
        // The crowd carries over between cases and is trimmed or filled to its starting size: 30
        // down to 0, then 3 up to 10, then 10 down to 6.
        while (queen->groupSize > c.before) {
            queen->takeTailMember()->setActive(false);
            queen->minusGroupSize();
        }
        if (queen->groupSize < c.before) spawn(c.before - queen->groupSize);
        walkThrough(z);
        EXPECT_EQ(logLines(c.logLine).size(), 1u);
        EXPECT_EQ(queen->currentGroupSize, c.after);
        EXPECT_GE(queen->targetSizeToCreate, 0);
        frames(12);
        EXPECT_EQ(queen->groupSize, c.after);
        EXPECT_EQ(queen->currentGroupSize, queen->groupSize);
    }
}

TEST_F(Gates, SubtractGateParksTheNewestFollowersWhereTheyStay) {
    GateParts g = addGate(2, 5, 5);
    frames(1);
    spawn(3);
    std::vector<pf::SceneObject*> taken = queen->listCrowd;
    walkThrough(5);
    // The gate asks for 5 but only 3 exist, so the count stops at zero and does not go to -2.
    EXPECT_EQ(queen->groupSize, 0);
    EXPECT_TRUE(queen->listCrowd.empty());
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_EQ(timesPlayed("slot4"), 1);
    EXPECT_FALSE(g.object->childNamed("ps_gateRepeat_red")->activeSelf());
    EXPECT_FALSE(g.object->childNamed("Bg")->activeSelf());
    EXPECT_TRUE(g.object->childNamed("ps_gateRepeat (1)")->activeSelf());
    frames(20);  // nobody comes back onto the track
    for (pf::SceneObject* m : taken) {
        EXPECT_EQ(m->parent(), nullptr);
        expectNear(m->position(), {-1000, -1000, -1000});
    }
    EXPECT_EQ(queen->currentGroupSize, 0);
}

TEST_F(Gates, SubtractTakesTheNewestAndLeavesTheRestOnTheirSlots) {
    addGate(2, 2, 5);
    frames(1);
    spawn(5);
    std::vector<pf::SceneObject*> before = queen->listCrowd;
    walkThrough(5);
    ASSERT_EQ(queen->listCrowd.size(), 3u);
    // Followers leave from the end of the list, so the first three keep their order and their
    // slots.
    EXPECT_EQ(queen->listCrowd, std::vector<pf::SceneObject*>(before.begin(), before.begin() + 3));
    EXPECT_EQ(badgeLabel(), "3");
}

TEST_F(Gates, ASecondGateMidSpawnReplacesThePendingOrder) {
    addGate(1, 50, 5);
    addGate(0, 2, 20);
    frames(1);
    walkThrough(5);
    frames(1);  // some of the 50 exist
    const int existing = queen->groupSize;
    ASSERT_GT(existing, 0);
    ASSERT_LT(existing, 50);
    // The rig is put on the gate and given a single frame, because the logged number must equal
    // the count just read; followers made in between would change it.
    rig.setPosition({0, 0, 20});
    frames(1);
    EXPECT_EQ(logLines("2, " + std::to_string(existing)).size(), 1u);
    frames(15);
    // With 20 present, for example, the gate orders 20 more and the crowd ends at 40. What was
    // left of the first 50 is dropped.
    EXPECT_EQ(queen->groupSize, 2 * existing);
}

TEST_F(Gates, BothGatesOfAPairSideBySideApply) {
    addGate(1, 4, 5, -1);
    addGate(1, 6, 5, 1);
    frames(1);
    walkThrough(5);
    EXPECT_EQ(timesPlayed("slot4"), 2);
    frames(12);
    // Both gates chime, but the orders do not add up to 10. Either one may be handled last, so
    // both 4 and 6 are accepted.
    EXPECT_TRUE(queen->groupSize == 4 || queen->groupSize == 6);  // the later order replaces
}

TEST_F(Gates, AGateTriggerWithoutAGateDoesNothing) {
    // The trigger's parent carries no GateHandler here, so the tag alone must neither play the
    // chime nor order followers.
    trigger("Bare", "Gate", {0, 0, 5});
    frames(1);
    walkThrough(5);
    EXPECT_EQ(timesPlayed("slot4"), 0);
    EXPECT_EQ(queen->targetSizeToCreate, 0);
}
