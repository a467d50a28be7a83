// The enemy figures: the stand-alone enemy's pose, and the seated enemy queen with the army
// she raises, each soldier of which costs the crowd one follower wherever the queen walks.
#include <cmath>

#include "app/session.h"
#include "game/track/enemy_controller.h"
#include "game/track/enemy_standalone_controller.h"
#include "platform/content/content_loader.h"
#include "tests/game/queen_scene.h"

using namespace queentest;

// Checks how enemies take their places and what meeting them costs the crowd. Both controllers do
// their set-up in the frame stepped after they are added, so a test fills in their fields or
// records the starting pose before that frame. Soldiers are copies of a blueprint tagged
// SingleEnemy, and walking the queen past them goes through the same contact rule as a lone enemy.
TEST_F(QueenScene, AStandAloneEnemyTurnsAboutItsOwnUpAndRisesAlongIt) {
    struct Case {
        pf::Vec3 euler;  // as placed
    };
    const Case cases[] = {{{0, 0, 0}}, {{0, 90, 0}}, {{0, 0, 30}}, {{20, 45, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euler.x + c.euler.y + c.euler.z);
        pf::SceneObject& enemy = engine.world.create("Enemy");
        enemy.setPosition({2, 0, 40});
        enemy.setEuler(c.euler);
        auto* look = enemy.add<pf::AnimationPlayer>();
        // Taken before the controller is added, because its first frame turns and lifts the
        // object.
        const pf::Vec3 up = enemy.up(), forward = enemy.forward();
        enemy.add<game::EnemyStandaloneController>();
        frames(1);
        // The lift follows the tilted up axis, not the world's: a roll of 30 gives about 1.3 of
        // height and 0.75 sideways.
        expectNear(enemy.position(), pf::Vec3{2, 0, 40} + up * 1.5f);
        expectNear(enemy.forward(), forward * -1.f);
        expectNear(enemy.up(), up);
        EXPECT_EQ(look->currentState(), "idle");
    }
}

// The LoneEnemy template as designers place it (no rotation): it turns to face the queen,
// stands on its pedestal, and still costs one follower a contact.
TEST_F(QueenScene, TheLoneEnemyTemplateFacesTheQueenOnItsPedestalAndCostsOneFollower) {
    auto content = pf::setUpContent(engine, app::componentRegistry(), RETINUE_CONTENT_DIR);
    pf::SceneObject& enemy = engine.world.instantiate(content->loadTemplate("LoneEnemy"), {0, 0, 30});
    frames(1);
    expectNear(enemy.position(), {0, 1.5f, 30});
    expectNear(enemy.forward(), {0, 0, -1});
    spawn(3);
    // Starts 4 units short of the enemy; 8 frames at speed 20 cover 10 units and end beyond it.
    rig.setPosition({0, 0, 26});
    mover->speedZ = 20;
    frames(8);  // half a second: through the enemy's trigger
    EXPECT_EQ(queen->groupSize, 2);
}

// Supplies a soldier blueprint built in code and an object ready to become the enemy queen, so
// army tests need no content files. The blueprint's root is filled in by the constructor; the
// world owns the objects behind it.
class EnemyArmy : public QueenScene {
protected:
    pf::Blueprint soldier{"Soldier", "", nullptr};
    pf::SceneObject& seated = engine.world.create("EnemyQueen");

    EnemyArmy() {
        pf::SceneObject& root = engine.world.createBlueprintObject("Soldier");
        root.setTag("SingleEnemy");
        root.add<pf::AnimationPlayer>();
        auto* box = root.add<pf::BoxVolume>();
        box->isTrigger = true;
        // Centred one unit up with a height of 2, the box reaches from the soldier's feet to y 2.
        box->center = {0, 1, 0};
        box->size = {2, 2, 1};
        for (const char* name : {"Human", "gymnist"}) engine.world.createBlueprintObject(name, &root);
        engine.world.createBlueprintObject("ps_DeadBrown", &root).setActive(false);
        soldier.root = &root;
        seated.add<pf::AnimationPlayer>();
    }

    // Steps no frame, so the army does not exist on return; the caller runs one to have it raised.
    // A size of 0 is accepted and yields an empty army.
    game::EnemyController* seat(pf::Vec3 at, int n, const pf::Blueprint* prefab) {
        seated.setPosition(at);
        auto* enemy = seated.add<game::EnemyController>();
        enemy->nEnemy = n;
        enemy->prefabEnemy = prefab;
        return enemy;
    }
};

TEST_F(EnemyArmy, SheSitsAndRaisesHerArmyOnARingFacingTheTrack) {
    game::EnemyController* enemy = seat({3, 0, 40}, 4, &soldier);
    frames(1);
    EXPECT_EQ(seated.get<pf::AnimationPlayer>()->currentState(), "queen_sit");
    ASSERT_EQ(enemy->listArmy.size(), 4u);
    // Radius 5 around (3, 0, 40), starting on the side nearest the track's start and going on by
    // quarter turns through +x: z 35, then x 8, z 45 and x -2.
    const pf::Vec3 expected[] = {{3, 0, 35}, {8, 0, 40}, {3, 0, 45}, {-2, 0, 40}};
    for (int i = 0; i < 4; ++i) {
        pf::SceneObject* s = enemy->GetEnemy(i);
        ASSERT_NE(s, nullptr);
        expectNear(s->position(), expected[i], 1e-3f);
        expectNear(s->forward(), {0, 0, -1});
        EXPECT_EQ(s->tag(), "SingleEnemy");
        EXPECT_EQ(s->name(), "EnemyQueen Soldier " + std::to_string(i));
    }
    // Four soldiers have indices 0 to 3; an index off either end gives null.
    EXPECT_EQ(enemy->GetEnemy(4), nullptr);
    EXPECT_EQ(enemy->GetEnemy(-1), nullptr);
}

TEST_F(EnemyArmy, NoSizeOrNoTemplateMeansNoArmyAndOnePastTenThousandIsCut) {
    game::EnemyController* none = seat({0, 0, 40}, 0, &soldier);
    frames(1);
    EXPECT_TRUE(none->listArmy.empty());
    EXPECT_EQ(none->GetEnemy(0), nullptr);
    pf::SceneObject& other = engine.world.create("Other");
    auto* noTemplate = other.add<game::EnemyController>();
    // prefabEnemy is left unset while a size is asked for, which is what brings the log line; the
    // size of 0 above has no such check.
    noTemplate->nEnemy = 3;
    frames(1);
    EXPECT_TRUE(noTemplate->listArmy.empty());
    EXPECT_EQ(logLines("/Other: an army of 3 needs prefabEnemy").size(), 1u);

    pf::SceneObject& huge = engine.world.create("Huge");
    auto* tooMany = huge.add<game::EnemyController>();
    tooMany->nEnemy = 2000000000;
    tooMany->prefabEnemy = &soldier;
    frames(1);
    EXPECT_EQ(tooMany->listArmy.size(), 10000u);
    EXPECT_EQ(logLines("/Huge: an army of 2000000000 is more than 10000; she raises 10000").size(), 1u);
}

TEST_F(EnemyArmy, EachSoldierTakesOneFollowerWhereverTheQueenWalks) {
    struct Case {
        int crowd;
        float queenX;
        int left;
    };
    // Six soldiers at four depths (pairs stand level with each other), the queen in the
    // middle, on the far side from the army, or with fewer followers than soldiers.
    const Case cases[] = {{10, 0, 4}, {10, -8, 4}, {3, 8, 0}};
    float z = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queenX);
        while (queen->takeTailMember()) queen->minusGroupSize();
        frames(1);
        spawn(c.crowd);
        pf::SceneObject& holder = engine.world.create("Army" + std::to_string(z));
        holder.setPosition({4, 0, z});
        holder.add<pf::AnimationPlayer>();
        auto* enemy = holder.add<game::EnemyController>();
        enemy->nEnemy = 6;
        enemy->prefabEnemy = &soldier;
        // Raises the six soldiers before the queen is moved. They stand 60 degrees apart, at z
        // offsets of -5, -2.5, 2.5 and 5 from the holder.
        frames(1);
        const pf::Vec3 at = queenObject.position();
        queenObject.setPosition({c.queenX, at.y, at.z});
        // Three units short of the nearest soldier; the walk ends at z + 12, well past the last
        // one at z + 5.
        rig.setPosition({0, 0, z - 8});
        mover->speedZ = 20;
        frames(16);  // 20 units, past the whole ring
        mover->speedZ = 0;
        EXPECT_EQ(queen->groupSize, c.left);
        frames(32);  // the fights are over
        int fallen = 0;
        // A soldier whose gymnist has been switched off counts as fallen. With 3 followers only
        // three fall and the other three stay up.
        for (pf::SceneObject* s : enemy->listArmy) fallen += !s->childNamed("gymnist")->activeSelf();
        EXPECT_EQ(fallen, std::min(c.crowd, 6)) << "each soldier met its fighter";
        // Sets the next army 40 units further on, clear of soldiers still standing from this case,
        // and gives its holder a different name.
        z += 40;
    }
}
