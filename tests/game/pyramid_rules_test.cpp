// The pyramid finish on a tiny level: a crowd walks through the finish line and is stacked at
// once into rows one platform step apart, the queen on top, the rig carrying it all on.
#include "tests/game/queen_scene.h"

#include <algorithm>
#include <map>

#include "game/finale/pyramid_plan.h"

using namespace queentest;

namespace {

constexpr float kStep = 2.638215f;

class Pyramid : public QueenScene {
protected:
    pf::SceneObject& lamp = engine.world.create("Lamp");
    pf::SceneObject& combine = engine.world.create("ps_queenCombine");

    Pyramid() {
        lamp.setTag("FinalLamp");
        combine.setActive(false);
        queen->psQueenCombine = &combine;
        auto* body = rig.add<pf::RigidBody>();  // the rig falls, as the real one does
        body->constraints = pf::FreezeRotation;
        pf::SceneObject& ground = engine.world.create("Ground");
        ground.setPosition({0, -0.5f, 0});
        ground.add<pf::BoxVolume>()->size = {40, 1, 400};
        trigger("Finish", "TriggerFinish", {0, 0, 30});
        frames(1);
    }

    // Carries the rig onto the finish line; from there the lifted rig goes on by itself.
    void crossTheFinish() {
        rig.setPosition({rig.position().x, 0, 30});
        frames(1);
    }
    // Followers per row, by height in steps, from the top down.
    std::vector<int> rowsFromTheTop(const std::vector<pf::SceneObject*>& members) const {
        std::map<int, int, std::greater<>> byStep;
        for (pf::SceneObject* m : members) byStep[static_cast<int>(std::lround(m->position().y / kStep))] += 1;
        std::vector<int> rows;
        for (auto [step, count] : byStep) rows.push_back(count);
        return rows;
    }
    int stepOf(const pf::SceneObject& obj) const { return static_cast<int>(std::lround(obj.position().y / kStep)); }
};

struct Case {
    int crowd;
    std::vector<int> rows;  // from the top
    int height;
};

// The finish's table of crowds, and a crowd too big for the table: its 17 rows stand on the ground and the
// extra followers gather at the foot.
TEST_F(Pyramid, TheCrowdIsStackedIntoTheRowsOfTheTable) {
    const std::vector<int> table{1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10};
    std::vector<int> hundred = table;
    hundred.insert(hundred.begin() + 9, 5);
    const std::vector<Case> cases{
        {1, {1}, 1},
        {3, {1, 1, 1}, 3},
        {10, {1, 1, 1, 2, 2, 3}, 6},
        {25, {1, 1, 2, 2, 3, 3, 4, 4, 5}, 9},
        {50, {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 6, 7, 8}, 13},
        {100, hundred, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crowd);
        const game::PyramidPlan plan = game::PyramidPlan::of(table, c.crowd);
        std::vector<int> counts;
        for (const auto& row : plan.rows) counts.push_back(row.count);
        EXPECT_EQ(counts, c.rows);
        EXPECT_EQ(plan.height, c.height);
        EXPECT_EQ(plan.queenStep, c.height);
        EXPECT_EQ(plan.rows.back().step, 0);
        for (std::size_t i = 0; i < plan.rows.size(); ++i) EXPECT_EQ(plan.rows[i].isLast, i + 1 == plan.rows.size());
    }
    const game::PyramidPlan over = game::PyramidPlan::of(table, 120);
    EXPECT_EQ(over.height, 17);
    EXPECT_EQ(over.queenStep, 17);
    EXPECT_EQ(over.rows.back().step, 0);
    EXPECT_EQ(over.inRows(), 95);
    EXPECT_EQ(over.atTheFoot, 25);
}

TEST_F(Pyramid, AtTheFinishLineTheRowsStandOnTheStepsAndTheQueenOnTop) {
    std::vector<int> hundred{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 10, 10, 10};
    for (const Case& c : std::vector<Case>{{10, {1, 1, 1, 2, 2, 3}, 6},
                                           {3, {1, 1, 1}, 3},
                                           {1, {1}, 1},
                                           {25, {1, 1, 2, 2, 3, 3, 4, 4, 5}, 9},
                                           {50, {1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 6, 7, 8}, 13},
                                           {100, hundred, 18}}) {
        SCOPED_TRACE(c.crowd);
        for (int left = c.crowd; left > 0; left -= 50) spawn(std::min(left, 50));
        ASSERT_EQ(queen->groupSize, c.crowd);
        queenObject.setPosition({3, 0, queenObject.position().z});
        const std::vector<pf::SceneObject*> members = queen->listCrowd;
        crossTheFinish();
        EXPECT_EQ(queen->pyramidHeight, c.height);
        EXPECT_EQ(rowsFromTheTop(members), c.rows);
        EXPECT_EQ(stepOf(queenObject), c.height);
        EXPECT_FLOAT_EQ(queenObject.position().x, -1);
        EXPECT_EQ(queen->groupSize, c.crowd);  // the finish leaves the roster as it was
        for (pf::SceneObject* m : members) {
            const bool bottom = stepOf(*m) == 0;
            EXPECT_EQ(m->get<pf::AnimationPlayer>()->currentState(), bottom ? "cheerlead_Walk" : "cheerlead_Pose");
            EXPECT_EQ(m->parent(), &rig);
        }
        EXPECT_EQ(mover->speedZ, 40);
        EXPECT_FALSE(steering->enabled());
        EXPECT_FALSE(camGameplay.activeSelf());
        EXPECT_TRUE(lamp.activeSelf());
        EXPECT_TRUE(combine.activeSelf());
        EXPECT_EQ(group.parent(), nullptr);
        // The lifted rig holds its height while it carries the pyramid.
        frames(8);
        EXPECT_EQ(stepOf(rig), c.height);
        EXPECT_NEAR(queenObject.position().y, c.height * kStep, 1e-3f);
        // Ready for the next row of the table: a fresh rig and crowd.
        for (pf::SceneObject* m : members) m->setParent(nullptr, true);
        queen->listCrowd.clear();
        queen->groupSize = 0;
        group.setParent(&rig, true);
        rig.setPosition({0, 0, 0});
        mover->speedZ = 0;
    }
}

TEST_F(Pyramid, TheBottomRowOfTenStandsAtMinusThreeMinusOneAndOne) {
    spawn(10);
    const std::vector<pf::SceneObject*> members = queen->listCrowd;
    crossTheFinish();
    std::vector<float> xs;
    for (pf::SceneObject* m : members)
        if (stepOf(*m) == 0) xs.push_back(m->position().x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], -3, 1e-4f);
    EXPECT_NEAR(xs[1], -1, 1e-4f);
    EXPECT_NEAR(xs[2], 1, 1e-4f);
}

TEST_F(Pyramid, NoFollowersBuildNothing) {
    crossTheFinish();
    EXPECT_EQ(queen->radiusGroup, 0.5f);
    EXPECT_EQ(queen->pyramidHeight, 0);
    EXPECT_EQ(stepOf(queenObject), 0);
    EXPECT_TRUE(steering->enabled());
    EXPECT_FALSE(lamp.activeSelf());
}

// Over 105 the sound pyramid: all 17 table rows, the bottom one on the ground, the queen at
// step 17, and the 25 extra followers on the ground behind the bottom row.
TEST_F(Pyramid, AnOverFullCrowdStandsOnTheGroundWithItsExtrasAtTheFoot) {
    spawn(60);
    spawn(60);
    ASSERT_EQ(queen->groupSize, 120);
    const std::vector<pf::SceneObject*> members = queen->listCrowd;
    crossTheFinish();
    EXPECT_EQ(queen->pyramidHeight, 17);
    EXPECT_EQ(stepOf(queenObject), 17);
    int onTheGround = 0, behind = 0;
    const float zQ = members.front()->position().z;
    for (pf::SceneObject* m : members) {
        if (stepOf(*m) == 0) ++onTheGround;
        if (m->position().z < zQ - 1) ++behind;
        EXPECT_EQ(m->parent(), &rig);
    }
    EXPECT_EQ(onTheGround, 10 + 25);
    EXPECT_EQ(behind, 25);
}

}  // namespace
