// Stored progress is the player's: every command and every first scene plays the stored
// level, a win raises it, a loss keeps it, a picture of a level changes nothing, and the top
// of the range stays the top.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/bot_play.h"
#include "app/session.h"
#include "game/meta/ui_manager.h"
#include "tests/app/run_program.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = RETINUE_CONTENT_DIR;

class Progress : public ::testing::Test {
protected:
    testsupport::TempDir temp{"progress"};
    const fs::path data = temp.path() / "data";
    const fs::path press = temp.path() / "press.txt";

    Progress() { std::ofstream(press) << "0.5 down 540 1500\n0.6 up 540 1500\n"; }
    ~Progress() override {
        game::UIManager::level = 1;
        game::UIManager::diamond = 0;
    }

    void store(const nlohmann::json& values) const {
        fs::create_directories(data);
        std::ofstream(data / "settings.json") << values.dump(2) << "\n";
    }
    nlohmann::json stored() const {
        std::ifstream in(data / "settings.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    app_test::Ran run(const std::vector<std::string>& more, const std::string& env = {}) const {
        std::vector<std::string> args{"run", "--until-result", "--data-dir", data.string(), "--report",
                                      "/UI/TextLevel:ScreenText.text"};
        args.insert(args.end(), more.begin(), more.end());
        return app_test::runRetinue(args, env);
    }
    static bool said(const app_test::Ran& r, const std::string& line) {
        for (const auto& l : r.lines())
            if (l == line) return true;
        return false;
    }
};

// Started at a level scene (no start scene, so no chooser loads anything), the run still
// plays the stored level: caption, analytics, result and what the win stores.
TEST_F(Progress, ARunStartedAtALevelScenePlaysItAsTheStoredLevel) {
    store({{"level", 27}, {"diamond", 94}});
    // Played well: a level from the second on is lost by a press and no steering.
    const auto ran = run({"--scene", "Level5", "--bot", "skilled"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto closing = ran.closing();
    EXPECT_EQ(closing["result"], "win");
    EXPECT_EQ(closing["level"], 27);
    EXPECT_EQ(closing["report"]["/UI/TextLevel:ScreenText.text"], "Level 27");
    EXPECT_TRUE(said(ran, "Analytics Start: 27"));
    EXPECT_TRUE(said(ran, "Analytics Win: 27"));
    const auto after = stored();
    EXPECT_EQ(after["level"], 28);
    EXPECT_GE(after["diamond"].get<int>(), 94);
    EXPECT_EQ(after["RandomLevel2"], "6,7,8,9,10");  // the pools are kept as well
}

TEST_F(Progress, ALossAtALevelSceneKeepsTheStoredLevelAndBalance) {
    // The fall script walks the shipped Level1 onto its glass window.
    store({{"level", 27}, {"diamond", 94}});
    const auto ran = run({"--scene", "Level1", "--input", (kContent / "scripts" / "level1_fall.txt").string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.closing()["result"], "lose");
    EXPECT_TRUE(said(ran, "Analytics Lose: 27"));
    const auto after = stored();
    EXPECT_EQ(after["level"], 27);
    EXPECT_GE(after["diamond"].get<int>(), 94);
}

// The window's loop is the session's: start at the named scene, then a step per frame.
TEST_F(Progress, TheWindowsGameLoopPlaysTheStoredLevelToo) {
    store({{"level", 27}, {"diamond", 94}});
    app::SessionOptions o;
    o.dataDir = data;
    app::Session s(std::move(o));
    s.start("Level5");
    EXPECT_EQ(game::UIManager::level, 27);
    const auto bot = app::makeBot("skilled", 1);
    app::BotDriver finger(*bot, 1.0 / 60);
    while (s.engine().outcome.result == "none" && s.seconds() < 120) {
        finger.beforeFrame(s);
        s.step(1.f / 60);
    }
    EXPECT_EQ(s.engine().outcome.result, "win");
    EXPECT_EQ(stored()["level"], 28);
}

TEST_F(Progress, AWinAtTheTopOfTheRangeStaysAtTheTop) {
    store({{"level", INT_MAX}, {"diamond", INT_MAX}});
    const auto ran = run({"--scene", "Level5", "--bot", "skilled"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.closing()["result"], "win");
    EXPECT_EQ(stored(), (nlohmann::json{{"level", INT_MAX}, {"diamond", INT_MAX}, {"RandomLevel1", "1,2,3,4,5"},
                                        {"RandomLevel2", "6,7,8,9,10"}}));
}

// Long frames take every physics step they stand for: the rig goes as far in 1 s frames as
// in 1/60 s frames, less the first frame, in which the press lands.
TEST(RunFrames, EveryPhysicsStepOfALongFrameIsTaken) {
    testsupport::TempDir temp{"frames"};
    const fs::path press = temp.path() / "press.txt";
    std::ofstream(press) << "0 down 540 1500\n0.01 up 540 1500\n";
    for (const char* frame : {"0.2", "1"}) {
        SCOPED_TRACE(frame);
        const auto ran = app_test::runRetinue({"run", "--scene", "Level1", "--data-dir", (temp.path() / "d").string(),
                                               "--input", press.string(), "--seconds", "4", "--frame-time", frame,
                                               "--report", "/Rig"});
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_NEAR(ran.closing()["report"]["/Rig"][2].get<double>(), 20 * (4 - std::stod(frame)), 0.01);
    }
}

}  // namespace

// A short soak: level after level through the start scene, none without a result, and the
// sound recorder keeps no list that grows with them. The bots play whole levels, so it starts
// from level 8 to pass level 10, where the draws begin, in a few seconds.
TEST(Soak, LevelAfterLevelEndsEveryLevel) {
    const testsupport::TempDir temp{"soak"};
    fs::create_directories(temp.path() / "data");
    std::ofstream(temp.path() / "data" / "settings.json") << R"({"level": 8})" << "\n";
    const auto ran = app_test::runRetinue({"run", "--soak", "0.05", "--data-dir", (temp.path() / "data").string()});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto soak = ran.closing()["soak"];
    EXPECT_GE(soak["wins"].get<int>(), 3) << soak;  // 8, 9 and 10 by the skilled bot of the first seed
    EXPECT_EQ(soak["hangs"], 0);
    EXPECT_EQ(soak["errors"], 0);
    std::ifstream in(temp.path() / "data" / "settings.json");
    EXPECT_GE(nlohmann::json::parse(in, nullptr, false).value("level", 0), 11);
}

TEST(SoundRecorder, ARunKeepsOnlyTheCountOfItsSounds) {
    app::SessionOptions o;
    o.inMemory = true;
    app::Session s(std::move(o));
    s.start("Level1");
    pf::PointerEvent press{pf::PointerEvent::Kind::Down, {540, 1500}};
    s.engine().input.queue(press);
    while (s.seconds() < 8) s.step(1.f / 60);
    const auto& recorder = dynamic_cast<const pf::SoundRecorder&>(s.engine().soundOutput());
    EXPECT_GT(recorder.count, 0u);
    EXPECT_TRUE(recorder.played.empty());
}
