// The ten levels as the bots play them through the real loop, with the same finger a player
// has: the skilled bot wins every level in 30 to 60 seconds of game time; the idle bot, which
// taps once and never steers, loses every level from Level2 on; and the random bot's seeds
// split between wins and losses on several levels, so that the choices on a level decide it.
// Every level file reads cleanly, layout checks included, and every input script in
// content/scripts plays to the result its comment promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot_play.h"
#include "app/layout_check.h"
#include "app/session.h"
#include "game/meta/ui_manager.h"
#include "platform/content/content_loader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = RETINUE_CONTENT_DIR;
constexpr double kShortestLevel = 30, kLongestLevel = 60;  // game seconds, as the skilled bot plays
constexpr int kRandomSeeds = 8;

std::vector<std::string> levelScenes() {
    std::vector<std::string> out;
    for (int n = 1; n <= 10; ++n) out.push_back("Level" + std::to_string(n));
    return out;
}

class Levels : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Levels, TheSceneFileAndItsLayoutHaveNoProblems) {
    const fs::path file = kContent / "scenes" / (GetParam() + ".json");
    for (const auto& p : pf::checkFile(app::componentRegistry(), file, kContent)) ADD_FAILURE() << p.what();
    for (const auto& p : app::layoutProblems(file, kContent)) ADD_FAILURE() << p;
}

TEST_P(Levels, TheSkilledBotWinsInHalfAMinuteToAMinute) {
    const app::BotRun run = app::playWithBot(GetParam(), "skilled", 1);
    EXPECT_EQ(run.result, "win") << run.loss.how << " at z " << run.loss.z << " after " << run.loss.piece;
    EXPECT_GE(run.seconds, kShortestLevel);
    EXPECT_LE(run.seconds, kLongestLevel);
    EXPECT_GE(run.multiplier, 1);
}

TEST_P(Levels, TheIdleBotLosesFromTheSecondLevelOn) {
    if (GetParam() == "Level1") GTEST_SKIP() << "the first level may be won by walking it";
    const app::BotRun run = app::playWithBot(GetParam(), "idle", 1);
    EXPECT_EQ(run.result, "lose");
}

INSTANTIATE_TEST_SUITE_P(LevelScenes, Levels, ::testing::ValuesIn(levelScenes()),
                         [](const auto& info) { return info.param; });

TEST(LevelChoices, OnSeveralLevelsSomeRandomSeedsWinAndSomeLose) {
    std::vector<std::string> mixed;
    std::string seen;
    for (const std::string& level : levelScenes()) {
        int wins = 0, losses = 0;
        for (int seed = 1; seed <= kRandomSeeds; ++seed) {
            const std::string result = app::playWithBot(level, "random", std::uint64_t(seed)).result;
            wins += result == "win";
            losses += result == "lose";
        }
        seen += level + " " + std::to_string(wins) + " won, " + std::to_string(losses) + " lost; ";
        if (wins > 0 && losses > 0) mixed.push_back(level);
        if (mixed.size() == 3) break;  // enough said; the later levels are the long ones
    }
    EXPECT_GE(mixed.size(), 3u) << seen;
}

namespace {

// A script says what it plays and how it ends in two comment lines:
//   # Scene: Level1
//   # Ends in: lose
struct Promise {
    std::string scene, result;
};

// The first word after "# KEY:" on a line, or nothing.
std::string valueAfter(const std::string& line, const std::string& key) {
    const std::string head = "# " + key + ":";
    if (line.rfind(head, 0) != 0) return {};
    std::istringstream rest(line.substr(head.size()));
    std::string word;
    rest >> word;
    return word;
}

Promise promiseOf(const fs::path& script) {
    std::ifstream in(script);
    Promise p;
    for (std::string line; std::getline(in, line);) {
        if (const std::string v = valueAfter(line, "Scene"); !v.empty()) p.scene = v;
        if (const std::string v = valueAfter(line, "Ends in"); !v.empty()) p.result = v;
    }
    return p;
}

}  // namespace

TEST(ContentScripts, EachPlaysToTheResultItsCommentPromises) {
    int played = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "scripts")) {
        if (entry.path().extension() != ".txt") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Promise promise = promiseOf(entry.path());
        ASSERT_FALSE(promise.scene.empty()) << "no `# Scene:` line";
        ASSERT_FALSE(promise.result.empty()) << "no `# Ends in: win|lose` line";
        app::resetGameStatics();
        app::SessionOptions o;
        o.inMemory = true;
        o.logSink = [](std::string_view) {};
        app::Session session(o);
        session.start(promise.scene);
        session.setScript(app::readInputScript(entry.path()));
        while (session.engine().outcome.decidedAt < 0 && session.gameTime() < 120) session.step(1.f / 60);
        EXPECT_EQ(session.engine().outcome.result, promise.result);
        app::resetGameStatics();
        ++played;
    }
    EXPECT_GE(played, 3);
}
