// Walls: how a wall builds itself, how its label counts down, and what the queen does when
// she meets one with too few, just enough or more followers, in the real loop.
#include <ostream>
#include <string>
#include <vector>

#include "game/track/tembok_controller.h"
#include "platform/look/renderer.h"
#include "tests/game/queen_scene.h"

using namespace queentest;

class Walls : public QueenScene {
protected:
    pf::Blueprint block{"WallBlock", "", nullptr};
    const pf::Materials materials{{{1, 0, 0}, {}, {1, 1}}, {{0, 1, 0}, {}, {1, 1}}, {{0, 0, 1}, {}, {1, 1}}};

    Walls() {
        pf::SceneObject& root = engine.world.createBlueprintObject("cube");
        auto* body = root.add<pf::RigidBody>();
        body->constraints = pf::FreezeAll;
        root.add<pf::BoxVolume>();
        root.add<pf::Renderer>();
        block.root = &root;
        frames(1);  // the queen starts (and clears any order) before a test orders followers
    }

    // A wall of `quantity` standing at z, 4 blocks a row over 8 units, its trigger on itself.
    game::TembokController& addWall(int quantity, float z, bool withBlocks = true) {
        pf::SceneObject& obj = engine.world.create("Wall" + std::to_string(int(z)));
        obj.setTag("Tembok");
        obj.setPosition({0, 0, z});
        obj.add<pf::BoxVolume>()->isTrigger = true;
        pf::SceneObject& text = engine.world.create("Text", &obj);
        text.add<pf::TextLabel>();
        auto* wall = obj.add<game::TembokController>();
        wall->quantity = quantity;
        wall->column = 4;
        wall->wallWidth = 8;
        wall->text = &text;
        if (withBlocks) wall->prefabCube = &block;
        wall->possibleMaterials = materials;
        return *wall;
    }
    std::string label(const game::TembokController& w) const { return w.text->get<pf::TextLabel>()->text; }
    std::string queenState() const { return queenObject.get<pf::AnimationPlayer>()->currentState(); }

    // Walks the queen into the wall's trigger (which stands 1 to 3 units in front of it).
    void meet(const game::TembokController& w) {
        rig.setPosition({0, 0, w.object().position().z - 2});
        frames(1);
    }
};

TEST_F(Walls, AWallBuildsItsBlocksRowAfterRowWithMaterialsInTurn) {
    game::TembokController& w = addWall(10, 30);
    frames(1);
    ASSERT_EQ(w.cubes().size(), 32u);
    for (std::size_t k = 0; k < w.cubes().size(); ++k) {
        SCOPED_TRACE(k);
        const pf::SceneObject* cube = w.cubes()[k];
        const float row = float(k / 4), col = float(k % 4);
        EXPECT_EQ(cube->parent(), &w.object());
        expectNear(cube->localPosition(), {1 - 4 + 2 * col, row + 0.5f, 0});
        expectNear(cube->localScale(), {2, 1, 1});
        EXPECT_EQ(cube->get<pf::Renderer>()->color, materials[k % 3].color);
    }
    // Four blocks a row and three colours: each row starts one colour further on.
    EXPECT_EQ(w.cubes()[4]->get<pf::Renderer>()->color, materials[1].color);
    expectNear(w.boxCollider->size, {8, 8, 2});
    expectNear(w.boxCollider->center, {0, 4, -2});
    expectNear(w.text->localPosition(), {0, 4, -0.7f});
    EXPECT_EQ(label(w), "-10");
}

struct Meeting {
    int crowd, quantity;
    bool breaks;
    const char* labelAfter;
};
void PrintTo(const Meeting& m, std::ostream* os) { *os << m.crowd << " against " << m.quantity; }

class WallMeetings : public Walls, public ::testing::WithParamInterface<Meeting> {};

INSTANTIATE_TEST_SUITE_P(Crowds, WallMeetings,
                         ::testing::Values(Meeting{7, 10, false, "-3"}, Meeting{10, 10, true, ""},
                                           Meeting{12, 10, true, ""}, Meeting{0, 0, true, ""},
                                           Meeting{0, 5, false, "-5"}));

TEST_P(WallMeetings, ThrowsNFollowersOrAllOfThemAndWalksOnOrLoses) {
    const Meeting c = GetParam();
    spawn(c.crowd);
    mover->speedZ = 20;
    game::TembokController& w = addWall(c.quantity, 30);
    frames(1);
    const std::vector<pf::SceneObject*> before = queen->listCrowd;
    meet(w);

    EXPECT_EQ(mover->speedZ, 0);
    EXPECT_FALSE(steering->enabled());
    EXPECT_EQ(queenState(), "queen_pushWall");
    const int thrown = c.breaks ? c.quantity : c.crowd;
    EXPECT_EQ(queen->groupSize, c.crowd - thrown);
    EXPECT_EQ(queen->currentGroupSize, c.crowd - thrown);
    // The tail goes: the followers still in the crowd are the first ones placed. Each sets
    // off on its run at the end of the frame.
    frames(1);
    for (int i = c.crowd - thrown; i < c.crowd; ++i) {
        auto* member = controller(before[std::size_t(i)]);
        EXPECT_EQ(member->state, 6) << "follower " << i;
        // On a break they fly on through the wall; otherwise only to its face.
        EXPECT_FLOAT_EQ(member->targetPos.z, c.breaks ? 35.f : 30.f);
    }

    frames(9);  // 0.625 s: past the 0.5 s pause and the count-down
    if (c.breaks) {
        EXPECT_EQ(mover->speedZ, 20);
        EXPECT_TRUE(steering->enabled());
        EXPECT_EQ(queenState(), "walk_sexy");
        EXPECT_FALSE(w.text->activeSelf()) << "the label is hidden at 0";
        EXPECT_EQ(timesPlayed("slot6"), 1);
        for (pf::SceneObject* cube : w.cubes()) EXPECT_EQ(cube->get<pf::RigidBody>()->constraints, 0);
    } else {
        EXPECT_EQ(mover->speedZ, 0);
        EXPECT_FALSE(steering->enabled());
        EXPECT_EQ(label(w), c.labelAfter);
        EXPECT_TRUE(w.text->activeSelf());
        EXPECT_EQ(timesPlayed("slot6"), 0);
        frames(40);
        EXPECT_EQ(queenState(), "sad");
        EXPECT_EQ(timesPlayed("slot11"), 1);
    }
}

TEST_F(Walls, TheCountDownShowsWholeNumbersAndEndsOnTheTarget) {
    game::TembokController& w = addWall(10, 30);
    frames(1);
    w.updateWallValue(3);
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        if (shown.empty() || shown.back() != label(w)) shown.push_back(label(w));
    }
    // 0.2 s wait, then 0.5 s in frames of 1/16 s: 8 steps from 10 down to 3.
    const std::vector<std::string> expected{"-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3"};
    EXPECT_EQ(shown, expected);
}

TEST_F(Walls, AWallRightAfterAGateWaitsForTheGatesFollowersAndCountsThem) {
    spawn(4);
    game::TembokController& w = addWall(10, 30);
    frames(1);
    queen->startRoutine(queen->MultiplyMe(8, 1));  // owed: 8 more, one batch a frame
    meet(w);
    EXPECT_EQ(queen->groupSize, 5) << "the first batch only, and nothing thrown yet";
    frames(7);
    EXPECT_EQ(queen->groupSize, 2) << "12 followers, 10 thrown";
    frames(9);
    EXPECT_EQ(mover->speedZ, 20);
}

TEST_F(Walls, TheWaitEndsWhenAFollowerWasTakenWhileAGatesOrderWasServed) {
    // The order that used to hang: a gate orders 8, a bridge takes one follower and sets the
    // size to wait for to the crowd that exists, the rest of the order arrives. The crowd is
    // then larger than the size announced, and stays so.
    spawn(4);
    game::TembokController& w = addWall(5, 30);
    frames(1);
    queen->startRoutine(queen->MultiplyMe(8, 1));
    queen->takeTailMember();
    queen->minusGroupSize();
    queen->currentGroupSize = queen->groupSize;
    meet(w);
    frames(16);
    EXPECT_EQ(queen->targetSizeToCreate, 0);
    EXPECT_EQ(queen->groupSize, 11 - 5) << "the wall threw once every follower owed had come";
    EXPECT_EQ(mover->speedZ, 20);
}

TEST_F(Walls, BrokenBlocksArePushedForwardAtTenUnitsASecond) {
    game::TembokController& w = addWall(0, 30);
    frames(1);
    for (pf::SceneObject* cube : w.cubes()) EXPECT_TRUE(cube->get<pf::RigidBody>()->isSleeping()) << "held";
    w.scheduleDestroy();
    frames(5);  // past the 0.2 s before the push, and its physics step
    for (pf::SceneObject* cube : w.cubes()) {
        const pf::RigidBody& body = *cube->get<pf::RigidBody>();
        // 500 N over one 0.02 s step on a block of 1 kg.
        EXPECT_NEAR(body.velocity.z, 10, 0.5f);
        EXPECT_LE(pf::length(body.angularVelocity), engine.physics.maxAngularSpeed + 1e-3f);
    }
}

TEST_F(Walls, AWallWithoutBlocksOrMaterialsStandsAndSaysSo) {
    game::TembokController& bare = addWall(2, 30, false);
    game::TembokController& plain = addWall(2, 60);
    plain.possibleMaterials.clear();
    frames(1);
    EXPECT_TRUE(bare.cubes().empty());
    EXPECT_EQ(label(bare), "-2");
    EXPECT_EQ(plain.cubes().size(), 32u);
    EXPECT_EQ(logLines("/Wall30: a wall needs prefabCube").size(), 1u);
    EXPECT_EQ(logLines("/Wall60: a wall needs possibleMaterials").size(), 1u);
    spawn(3);
    meet(bare);
    frames(10);
    EXPECT_EQ(queen->groupSize, 1);
    EXPECT_EQ(mover->speedZ, 20) << "a bare wall breaks like any other";
}

TEST_F(Walls, SomethingTaggedAsAWallThatIsNoneDoesNotStopTheQueen) {
    spawn(3);
    mover->speedZ = 20;
    trigger("Fake", "Tembok", {0, 0, 30});
    frames(1);
    walkThrough(30);
    EXPECT_EQ(mover->speedZ, 20);
    EXPECT_TRUE(steering->enabled());
    EXPECT_NE(queenState(), "queen_pushWall");
    EXPECT_EQ(queen->groupSize, 3);
}
