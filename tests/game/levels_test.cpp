// The level scenes after the first, each played the way `retinue run` plays it: one press to
// start and no steering, so the queen walks the middle of the track and meets both gates of
// every pair and every saw stand and enemy placed there. Nothing on a level may lose it: the
// track carries her to the reward box at run speed and the level is won. The files must read
// cleanly, and every piece must stand on the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/meta/ui_manager.h"
#include "platform/content/content_loader.h"
#include "platform/physics/box_volume.h"
#include "tests/game/level_session.h"

namespace {

struct LevelCase {
    const char* scene;
    double winBy;  // game time by which the win screen must be open
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene; }

// The run starts at 0.5 s; the rig then walks 20 units a second to the reward box, where
// the queen's half turn takes under half a second before the win screen opens.
const LevelCase kLevels[] = {
    {"Level2", 11.5}, {"Level3", 12.5}, {"Level4", 13.5}, {"Level5", 14.5}, {"Level6", 15.8},
    {"Level7", 17.0}, {"Level8", 18.3}, {"Level9", 19.5}, {"Level10", 21.0},
};

constexpr float kRunSpeed = 20;
constexpr float kPressAt = 0.5f;
constexpr float kHalfWidth = 8.76f;  // the platforms are 17.52 wide
const char* const kPieceTags[] = {"Gate", "Diamond", "SawStand", "SingleEnemy", "RewardBox"};

std::string sceneFile(const std::string& scene) {
    return std::string(RETINUE_CONTENT_DIR) + "/scenes/" + scene + ".json";
}

std::vector<app::ScriptEvent> pressToStart() {
    return app::parseInputScript("0.5 down 540 1500\n0.6 up 540 1500\n", "press");
}

std::string pathOf(const pf::SceneObject* obj) {
    return obj ? pathOf(obj->parent()) + "/" + obj->name() : "";
}

struct Span {
    float from, to;
};

class Levels : public ::testing::TestWithParam<LevelCase> {
protected:
    app::Session session{leveltest::quietOptions()};

    Levels() { leveltest::resetStatics(); }
    ~Levels() override { leveltest::resetStatics(); }

    // The solid boxes of the objects named "Platform...", in world space along z, sorted.
    std::vector<Span> platformSpans(std::string& wrong) {
        std::vector<Span> spans;
        for (const auto& obj : session.engine().world.objects()) {
            if (obj->name().rfind("Platform", 0) != 0) continue;
            auto* box = obj->get<pf::BoxVolume>();
            if (!box || box->isTrigger) continue;
            pf::Vec3 lo, hi;
            box->bounds(lo, hi);
            if (lo.x > -kHalfWidth + 1e-3f || hi.x < kHalfWidth - 1e-3f || hi.y > 1e-3f || hi.y < -1e-3f)
                wrong += obj->name() + " does not span the track's width at height 0; ";
            spans.push_back({lo.z, hi.z});
        }
        std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.from < b.from; });
        return spans;
    }
};

}  // namespace

TEST_P(Levels, TheSceneFileHasNoProblems) {
    const auto problems = pf::checkFile(app::componentRegistry(), sceneFile(GetParam().scene), RETINUE_CONTENT_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p.what();
}

TEST_P(Levels, EveryPieceStandsOnAnUnbrokenTrack) {
    session.start(GetParam().scene);
    std::string wrong;
    const std::vector<Span> spans = platformSpans(wrong);
    ASSERT_FALSE(spans.empty());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].from > spans[i - 1].to + 1e-3f)
            wrong += "a hole from z " + std::to_string(spans[i - 1].to) + " to " + std::to_string(spans[i].from) + "; ";
    const float trackEnd = std::max_element(spans.begin(), spans.end(), [](Span a, Span b) { return a.to < b.to; })->to;

    std::vector<pf::SceneObject*> pieces;
    for (const char* tag : kPieceTags) session.engine().world.findAllByTag(tag, pieces);
    for (pf::SceneObject* piece : pieces) {
        const pf::Vec3 at = piece->position();
        if (std::abs(at.x) > kHalfWidth || at.z < spans.front().from || at.z > trackEnd)
            wrong += pathOf(piece) + " is off the track; ";
    }
    EXPECT_EQ(wrong, "");

    std::vector<pf::SceneObject*> boxes;
    session.engine().world.findAllByTag("RewardBox", boxes);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_P(Levels, PlayedWithoutSteeringTheLevelIsWonAtTheRewardBox) {
    session.start(GetParam().scene);
    const float boxZ = session.engine().world.findByTag("RewardBox")->position().z;
    session.setScript(pressToStart());
    auto& outcome = session.engine().outcome;
    while (outcome.decidedAt < 0 && session.gameTime() < GetParam().winBy) session.step(1.f / 60);

    EXPECT_EQ(outcome.result, "win");
    // Not before the rig, walking at run speed, has carried the queen to the box's trigger.
    EXPECT_GE(outcome.decidedAt, kPressAt + (boxZ - 3) / kRunSpeed);
    EXPECT_LE(outcome.decidedAt, GetParam().winBy);
    auto* queen = session.engine().world.findPath("/Rig/Queen")->get<game::QueenHandler>();
    EXPECT_FALSE(queen->isLose);
}

INSTANTIATE_TEST_SUITE_P(LevelScenes, Levels, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.scene); });

namespace {

struct Played {
    std::string result;
    int diamonds = 0;
    int followers = 0;
};

Played playToTheEnd(const std::string& scene, std::vector<app::ScriptEvent> script, double seconds) {
    game::UIManager::diamond = 0;
    app::SessionOptions o;
    o.contentDir = RETINUE_CONTENT_DIR;
    o.inMemory = true;
    o.logSink = [](std::string_view) {};
    app::Session session(o);
    session.start(scene);
    session.setScript(std::move(script));
    while (session.engine().outcome.decidedAt < 0 && session.gameTime() < seconds) session.step(1.f / 60);
    auto* queen = session.engine().world.findPath("/Rig/Queen")->get<game::QueenHandler>();
    Played played{session.engine().outcome.result, game::UIManager::diamond, queen->groupSize};
    game::UIManager::diamond = 0;
    return played;
}

}  // namespace

// The choices on a level are worth making: content/scripts/level2_win.txt takes the good side
// of each gate pair, the rows of diamonds and the lanes clear of saw stands and enemies.
TEST(LevelChoices, SteeringLevel2WellGathersMoreDiamondsAndFollowersThanTheMiddle) {
    const auto steered = playToTheEnd(
        "Level2", app::readInputScript(std::string(RETINUE_CONTENT_DIR) + "/scripts/level2_win.txt"), 11.5);
    const auto middle = playToTheEnd("Level2", pressToStart(), 11.5);

    EXPECT_EQ(steered.result, "win");
    EXPECT_EQ(middle.result, "win");
    EXPECT_EQ(steered.diamonds, 9);  // all three rows
    EXPECT_GT(steered.diamonds, middle.diamonds);
    // +10, 2X, +8, with nothing lost on the way.
    EXPECT_EQ(steered.followers, 28);
    EXPECT_GT(steered.followers, middle.followers);
}
