// The level chooser: which scene each level plays, how the pools are drawn, refilled, stored
// and read back, and what a damaged settings file can no longer do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/meta/change_scene.h"
#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"

namespace {

using Pool = std::vector<int>;
// Both defaults are compared whole and in order, so a refill has to restore the same numbers in
// the same sequence, whatever was left in the pools before it.
const Pool kPool1{1, 2, 3, 4, 5};
const Pool kPool2{6, 7, 8, 9, 10};

// Each test gets its own engine, but the level and the diamonds are static fields of UIManager and
// outlive it. They are therefore reset on the way in and again on the way out, so that no test
// here inherits or leaves behind progress.
class Chooser : public ::testing::Test {
protected:
    // The order of these three members matters: the object is created in the engine's world and
    // the chooser is added to that object, so each initialiser needs the one above it.
    pf::Engine engine;
    pf::SceneObject& mover = engine.world.create("SceneMover");
    game::ChangeScene* chooser = mover.add<game::ChangeScene>();

    Chooser() {
        // Several tests read the log back through lines(), so keeping has to be on before the
        // chooser runs.
        engine.log.keepLines(true);
        game::UIManager::level = 1;
        game::UIManager::diamond = 0;
    }
    ~Chooser() override {
        game::UIManager::level = 1;
        game::UIManager::diamond = 0;
    }

    // Asks for a scene directly, without running a frame, so the pools are exactly those passed in
    // and not ones read from the settings. They are taken by value and moved, which leaves the
    // caller's copies intact for comparing afterwards.
    int play(int level, Pool pool1, Pool pool2) {
        game::UIManager::level = level;
        chooser->listLevelRandomPart1 = std::move(pool1);
        chooser->listLevelRandomPart2 = std::move(pool2);
        return chooser->GetLevelToPlay();
    }
    // The first frame starts the chooser, which asks for its scene at the frame's end.
    std::string launch() {
        // One frame covers both the start and the scene change, so a test must store its settings
        // before calling this.
        engine.frame(1.f / 60);
        return engine.world.activeSceneName();
    }
    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the line, so a prefix found further
        // along does not count.
        for (const auto& l : engine.log.lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

struct FixedCase {
    const char* what;
    int level;
    Pool pool1, pool2;
    int scene;
    Pool pool1After, pool2After;
};

TEST_F(Chooser, LevelsWithoutADrawPlayTheSceneTheRulesName) {
    // In the level 15 row a pool of one allows only position 0: scene 5 plays, and since the pool
    // holds no number 0, the 5 stays. In the level 18 row an even level with pool 2 empty plays
    // 18's last digit, 8, and ignores the 1 and 2 waiting in pool 1.
    const std::vector<FixedCase> cases{
        {"level 1", 1, {}, {}, 1, {}, {}},
        {"level 7 leaves the pools alone", 7, {}, {}, 7, {}, {}},
        {"level 10 fills the pools", 10, {}, {}, 10, kPool1, kPool2},
        {"even level with pool 2 empty plays its last digit", 18, {1, 2}, {}, 8, {1, 2}, {}},
        {"both pools empty", 13, {}, {}, 3, {}, {}},
        {"a pool of one is drawn at position 0 and keeps its number", 15, {5}, {6}, 5, {5}, {6}},
        {"level 30 plays pool 1's first and refills", 30, {4, 5}, {6}, 4, kPool1, kPool2},
        {"level 30 with pool 1 empty plays pool 2's first", 30, {}, {7}, 7, kPool1, kPool2},
        {"level 40 with both empty plays 10", 40, {}, {}, 10, kPool1, kPool2},
        {"a level below 1 plays as level 1", 0, {}, {}, 1, {}, {}},
        {"a negative level plays as level 1", -7, {}, {}, 1, {}, {}},
    };
    // One chooser serves all the rows, which works because play() overwrites the level and both
    // pools each time.
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(play(c.level, c.pool1, c.pool2), c.scene);
        EXPECT_EQ(chooser->listLevelRandomPart1, c.pool1After);
        EXPECT_EQ(chooser->listLevelRandomPart2, c.pool2After);
        // The choice has to be the last thing logged, after any refill.
        EXPECT_EQ(engine.log.lines().back(), "Level to Use: " + std::to_string(c.scene));
    }
}

// The draw picks a position p; the scene is the number at p, and the number equal to p (not
// the scene) leaves the pool if it is there. The probe replays the engine's seeded source.
TEST_F(Chooser, ADrawPlaysTheNumberAtTheDrawnPositionAndRemovesThePositionItself) {
    struct DrawCase {
        int level;
        Pool pool1, pool2;
        bool fromPool1;
    };
    // With {3, 1, 5}, position 0 plays 3 and removes nothing, position 1 plays 1 and removes that
    // same 1, and position 2 plays 5 and removes nothing. With {1, 2, 3, 4, 5}, position 1 plays 2
    // yet removes 1. Positions 0 to 2 are never in {6, 9, 10}, so that pool stays whole.
    const std::vector<DrawCase> cases{
        {13, kPool1, kPool2, true},
        {14, {2, 4}, {6, 9, 10}, false},
        {17, {}, {6, 9, 10}, false},  // odd, but pool 1 is empty
        {21, {3, 1, 5}, kPool2, true},
    };
    for (const DrawCase& c : cases) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            const Pool& drawn = c.fromPool1 ? c.pool1 : c.pool2;
            pf::Random probe(seed);
            // The upper bound is exclusive, as the result indexes the pool directly.
            const int position = probe.range(0, static_cast<int>(drawn.size()));
            Pool expected = drawn;
            if (auto it = std::find(expected.begin(), expected.end(), position); it != expected.end())
                expected.erase(it);

            // Reseeding has to come right before play(), so that the chooser's draw is the first
            // one from this seed, as it is for the probe.
            engine.random.reseed(seed);
            EXPECT_EQ(play(c.level, c.pool1, c.pool2), drawn[static_cast<std::size_t>(position)]);
            EXPECT_EQ(c.fromPool1 ? chooser->listLevelRandomPart1 : chooser->listLevelRandomPart2, expected);
            // The pool that was not drawn from must come through untouched.
            EXPECT_EQ(c.fromPool1 ? chooser->listLevelRandomPart2 : chooser->listLevelRandomPart1,
                      c.fromPool1 ? c.pool2 : c.pool1);
        }
    }
}

TEST_F(Chooser, EveryPositionOfAPoolIsDrawnAlike) {
    // Eleven counters, so that scene 10 can be used as an index.
    std::vector<int> seen(11, 0);
    engine.random.reseed(7);
    // Level 14 is even and draws from pool 2, which is passed in full every time. Five scenes over
    // 5000 draws should come up about 1000 times each, and the bounds below allow 100 either way.
    // The fixed seed makes the counts repeatable.
    for (int i = 0; i < 5000; ++i) ++seen[static_cast<std::size_t>(play(14, {}, kPool2))];
    for (int scene = 6; scene <= 10; ++scene) {
        EXPECT_GT(seen[static_cast<std::size_t>(scene)], 900) << scene;
        EXPECT_LT(seen[static_cast<std::size_t>(scene)], 1100) << scene;
    }
}

TEST_F(Chooser, PoolStringsAreDecimalNumbersJoinedByCommas) {
    EXPECT_EQ(game::ChangeScene::poolString({}), "");
    EXPECT_EQ(game::ChangeScene::poolString(kPool2), "6,7,8,9,10");
    EXPECT_EQ(game::ChangeScene::poolString({3, 1, 5}), "3,1,5");

    chooser->listLevelRandomPart1 = {3, 1, 5};
    chooser->doSaveRandomLevel();
    EXPECT_EQ(engine.settings().getString("RandomLevel1"), "3,1,5");
    EXPECT_EQ(engine.settings().getString("RandomLevel2"), "");
}

TEST_F(Chooser, AFirstLaunchWithNothingStoredPlaysLevel1) {
    EXPECT_EQ(launch(), "Level1");
    EXPECT_EQ(game::UIManager::level, 1);
    EXPECT_EQ(game::UIManager::diamond, 0);
    EXPECT_TRUE(chooser->listLevelRandomPart1.empty());
    EXPECT_TRUE(chooser->listLevelRandomPart2.empty());
    EXPECT_EQ(linesStartingWith("Level to Use: "), std::vector<std::string>{"Level to Use: 1"});
    // The chooser outlives the load it asked for.
    EXPECT_EQ(engine.world.findByName("SceneMover"), &mover);
}

TEST_F(Chooser, StoredProgressChoosesTheScene) {
    engine.settings().setInt("level", 7);
    engine.settings().setInt("diamond", 42);
    EXPECT_EQ(launch(), "Level7");
    EXPECT_EQ(game::UIManager::diamond, 42);
    // Up to level 10 the stored pools are not needed, and pool 1 stays empty even though nothing
    // was stored for it.
    EXPECT_TRUE(chooser->listLevelRandomPart1.empty());
}

TEST_F(Chooser, AboveLevel10WithoutStoredPoolsTheDefaultsAreDrawn) {
    engine.settings().setInt("level", 25);
    const std::string scene = launch();
    // Skips the five letters of "Level" to reach the number.
    const int number = std::stoi(scene.substr(5));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 5);
    // Only pool 2 can be compared whole: 25 is odd, so the draw was from pool 1 and may have
    // removed a number from it.
    EXPECT_EQ(chooser->listLevelRandomPart2, kPool2);
}

TEST_F(Chooser, AboveLevel10TheStoredPoolsAreReadInOrder) {
    engine.settings().setInt("level", 14);
    engine.settings().setString("RandomLevel1", "2,4");
    engine.settings().setString("RandomLevel2", "6,9,10");
    const std::string scene = launch();
    EXPECT_TRUE(scene == "Level6" || scene == "Level9" || scene == "Level10") << scene;
    EXPECT_EQ(chooser->listLevelRandomPart1, (Pool{2, 4}));
    EXPECT_EQ(chooser->listLevelRandomPart2, (Pool{6, 9, 10}));
}

// A damaged or hand-edited file: never a scene outside 1 to 10, and the file is left as it was.
TEST_F(Chooser, ADamagedStoreCannotSendTheGameToAMissingScene) {
    engine.settings().setInt("level", 0);
    EXPECT_EQ(launch(), "Level1");
    EXPECT_EQ(game::UIManager::level, 1);
    // The correction is reported once and applies in memory only; the stored 0 remains.
    EXPECT_EQ(linesStartingWith("Stored level").size(), 1u);
    EXPECT_EQ(engine.settings().getInt("level"), 0);
}

TEST_F(Chooser, BadPoolPiecesAreDroppedAndAnEmptyPoolFallsBackToItsDefaults) {
    engine.settings().setInt("level", 12);
    // Of the seven pieces only 1 and 3 survive. The five dropped are x, 12, the empty piece
    // between two commas, the 4 with a space before it, and 0.
    engine.settings().setString("RandomLevel1", "1,x,12,,3, 4,0");
    engine.settings().setString("RandomLevel2", "99,-6");
    const std::string scene = launch();
    EXPECT_EQ(chooser->listLevelRandomPart1, (Pool{1, 3}));
    // Level 12 draws from pool 2, which came out empty and took its defaults.
    const int number = std::stoi(scene.substr(5));
    EXPECT_GE(number, 6);
    EXPECT_LE(number, 10);
    EXPECT_EQ(linesStartingWith("Stored pool RandomLevel1: dropped").size(), 5u);
    EXPECT_EQ(linesStartingWith("Stored pool RandomLevel2: dropped").size(), 2u);
    // Losing every piece is reported separately from the two drops, and it is what brings in the
    // defaults.
    EXPECT_EQ(linesStartingWith("Stored pool RandomLevel2 holds no scene").size(), 1u);
    EXPECT_EQ(engine.settings().getString("RandomLevel1"), "1,x,12,,3, 4,0");
}

// An empty stored pool is a pool like any other: the draw falls to the other pool, else to
// the level's last digit.
TEST_F(Chooser, EmptyStoredPoolsAreReadAsEmptyAndTheDrawFallsThrough) {
    struct Case {
        int level;
        const char *pool1, *pool2;  // nullptr: not stored
        // Any of these scenes is accepted, since the engine's draw is not seeded here.
        std::vector<std::string> scenes;
        Pool pool1After, pool2After;
    } cases[] = {
        {17, "", "6,7,8,9,10", {"Level6", "Level7", "Level8", "Level9", "Level10"}, {}, kPool2},
        {18, "1,2,3,4,5", "", {"Level8"}, kPool1, {}},
        {13, "", "", {"Level3"}, {}, {}},
        {11, "", nullptr, {"Level1"}, {}, {}},  // pool 2 is read without a presence test
        {30, "", "7", {"Level7"}, kPool1, kPool2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new engine for each case keeps one case's stored strings from reaching the next, which
        // matters most where pool 2 is deliberately left unstored.
        pf::Engine e;
        e.log.keepLines(true);
        pf::SceneObject& m = e.world.create("SceneMover");
        auto* ch = m.add<game::ChangeScene>();
        e.settings().setInt("level", c.level);
        e.settings().setString("RandomLevel1", c.pool1);
        if (c.pool2) e.settings().setString("RandomLevel2", c.pool2);
        e.frame(1.f / 60);
        const std::string scene = e.world.activeSceneName();
        EXPECT_NE(std::find(c.scenes.begin(), c.scenes.end(), scene), c.scenes.end()) << scene;
        EXPECT_EQ(ch->listLevelRandomPart1, c.pool1After);
        EXPECT_EQ(ch->listLevelRandomPart2, c.pool2After);  // positions 0 to 4 are in no pool 2
        // A pool stored as empty must not be reported like one whose pieces were all dropped, nor
        // be given the defaults for that reason.
        for (const auto& l : e.log.lines()) EXPECT_EQ(l.find("holds no scene"), std::string::npos) << l;
    }
}

}  // namespace
