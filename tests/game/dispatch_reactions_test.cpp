// The queen's trigger dispatch, driven through the real loop: diamonds, saw stands, lone
// enemies, jump and landing markers, the reward box, and tags that mean nothing.
#include "tests/game/queen_scene.h"

using namespace queentest;

using Dispatch = QueenScene;

// Walks the rig through tagged trigger volumes and reads the outcome from the queen's crowd, the
// recorded sounds, the static diamond count and the animation states. The helpers place a volume
// at a given z and drive the rig through that z, so each contact reaches the dispatch by way of
// stepped frames. Several tests pass the same spot twice or chain cases, so leftovers from an
// earlier pass matter to what follows.
TEST_F(Dispatch, UntaggedAndUnknownTagsAndTheTwoQuietAreasChangeNothing) {
    frames(1);
    spawn(4);
    // Counted after the spawn, so a sound made by the crowd's arrival cannot be mistaken for one
    // made by a tag.
    const std::size_t soundsBefore = recorder().played.size();
    float z = 5;
    for (const char* tag : {"", "Whatever", "QueenArea", "BossFight", "Queen"}) {
        trigger(std::string("T") + tag, tag, {0, 0, z});
        walkThrough(z);
        z += 10;
    }
    EXPECT_EQ(queen->groupSize, 4);
    EXPECT_EQ(recorder().played.size(), soundsBefore);
    EXPECT_EQ(game::UIManager::diamond, 0);
    EXPECT_TRUE(mover->enabled());
}

TEST_F(Dispatch, EveryDiamondContactCountsOneEvenTwoInOneStepOrTheSameOneAgain) {
    // All three volumes share one spot, so a single pass meets them together; only the two whose
    // parents get an animation player count.
    pf::SceneObject& first = trigger("DiamondA", "Diamond", {0, 0, 5});
    pf::SceneObject& second = trigger("DiamondB", "Diamond", {0, 0, 5});
    trigger("NotADiamond", "Diamond", {0, 0, 5});  // its parent has no animation
    first.parent()->add<pf::AnimationPlayer>();
    second.parent()->add<pf::AnimationPlayer>();
    frames(1);
    walkThrough(5);
    EXPECT_EQ(game::UIManager::diamond, 2);
    EXPECT_EQ(timesPlayed("slot5"), 2);
    for (const auto& p : recorder().played) EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_EQ(first.parent()->get<pf::AnimationPlayer>()->currentState(), "diamond_get");
    // Nothing marks a diamond as collected: the second pass adds two more, 2 + 2 = 4.
    walkThrough(5);
    EXPECT_EQ(game::UIManager::diamond, 4);
}

TEST_F(Dispatch, SawStandTakesUpToFiveNewestFollowersAtFixedAngles) {
    struct Case {
        int crowd;
        std::vector<float> degrees;
    };
    // Angles start at -120 and go up in steps of 60, and the number sent is the smaller of the
    // crowd and five. A crowd of 8 sends five and keeps 3; the empty crowd sends none.
    const Case cases[] = {{3, {-120, -60, 0}}, {8, {-120, -60, 0, 60, 120}}, {0, {}}};
    float z = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crowd);
        // Clears what the previous case left, such as the 3 survivors of the crowd of 8. The list
        // and the count are separate, so each removal must update both.
        while (queen->groupSize > 0) {
            queen->takeTailMember()->setActive(false);
            queen->minusGroupSize();
        }
        frames(1);
        if (c.crowd) spawn(c.crowd);
        // A copy, because the dispatch takes members out of listCrowd and the check below still
        // needs their original order.
        std::vector<pf::SceneObject*> before = queen->listCrowd;
        pf::SceneObject& stand = *trigger("Saw" + std::to_string(z), "SawStand", {2, 0, z}).parent();
        // The lookup rebuilds the trigger's name from z, so both uses must format it alike: z 10
        // gives Saw10.000000Trigger.
        stand.childNamed("Saw" + std::to_string(z) + "Trigger")->setLocalPosition({0, 0.7f, 0});
        walkThrough(z);
        z += 20;
        const int sent = static_cast<int>(c.degrees.size());
        EXPECT_EQ(queen->groupSize, c.crowd - sent);
        EXPECT_EQ(queen->listCrowd.size(), static_cast<std::size_t>(c.crowd - sent));
        for (int i = 0; i < sent; ++i) {
            // Counts back from the newest: in a crowd of 8, index 7 gets -120 and index 3 gets
            // 120.
            game::CrowdController* m = controller(before[before.size() - 1 - i]);
            EXPECT_FLOAT_EQ(m->targetDegree, c.degrees[i]);
            EXPECT_NE(m->state, 0);  // left the formation
        }
    }
}

TEST_F(Dispatch, ALoneEnemyTakesOneFollowerPerContactAndNothingFromNoCrowd) {
    pf::SceneObject& enemy = engine.world.create("Enemy");
    enemy.setTag("SingleEnemy");
    enemy.setPosition({1, 0, 5});
    enemy.add<pf::AnimationPlayer>();
    auto* box = enemy.add<pf::BoxVolume>();
    box->isTrigger = true;
    box->size = {4, 4, 0.5f};
    frames(1);
    walkThrough(5);
    EXPECT_EQ(queen->groupSize, 0);
    EXPECT_TRUE(recorder().played.empty());

    spawn(2);
    // Remembered before the walk, since the contact removes this member from the list.
    pf::SceneObject* newest = queen->listCrowd.back();
    walkThrough(5);
    EXPECT_EQ(queen->groupSize, 1);
    EXPECT_EQ(controller(newest)->attackTarget, &enemy);
    EXPECT_EQ(controller(newest)->state, 3);
}

TEST_F(Dispatch, JumpAndLandingSwitchTheQueenAndTheFirstLandingDropsTheRigsBodyAndBox) {
    auto* rigBody = rig.add<pf::RigidBody>();
    rigBody->setKinematic(true);
    rig.add<pf::BoxVolume>()->size = {0.1f, 0.1f, 0.1f};
    trigger("Jump", "JumpTrigger", {0, 0, 5});
    trigger("Land", "LandTrigger", {0, 0, 15});
    trigger("Land2", "LandTrigger", {0, 0, 25});
    frames(1);
    walkThrough(5);
    EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "queen_jumpStart");
    walkThrough(15);
    EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "queen_jumpEnd");
    EXPECT_EQ(rig.get<pf::RigidBody>(), nullptr);
    EXPECT_EQ(rig.get<pf::BoxVolume>(), nullptr);

    // Another clip is put on and the crowd raised to 2, so the second landing has to produce both
    // results itself, now with the rig's body and box already gone.
    queenObject.get<pf::AnimationPlayer>()->play("walk_sexy");
    group.setLocalPosition({0, 2, 0});
    walkThrough(25);
    frames(5);
    EXPECT_EQ(queenObject.get<pf::AnimationPlayer>()->currentState(), "queen_jumpEnd");
    EXPECT_FLOAT_EQ(group.localPosition().y, 0);  // the crowd reset still happens
}

TEST_F(Dispatch, TheRewardBoxSwitchesTheRigsMotionOff) {
    trigger("Reward", "RewardBox", {0, 0, 5});
    frames(1);
    walkThrough(5);
    EXPECT_FALSE(mover->enabled());
    // With speed restored, a working mover would cover 10 units in these 8 frames; only its being
    // disabled keeps z unchanged.
    mover->speedZ = 20;
    const float z = rig.position().z;
    frames(8);
    EXPECT_FLOAT_EQ(rig.position().z, z);
}
