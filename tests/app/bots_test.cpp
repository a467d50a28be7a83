// The skilled bot's judgement on a few pieces as it reads them off the track, and the balance
// report written by the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/skilled_bot.h"
#include "run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using app::GateSign;
using app::Piece;
using app::PieceKind;

Piece at(PieceKind kind, float x0, float x1, float z, int value = 0, GateSign sign = GateSign::Add) {
    return {kind, x0, x1, z, z + 0.5f, value, sign, nullptr};
}
// A pair at x ±4.8, as the levels place them (7.2 wide).
Piece left(int value, GateSign sign, float z = 20) { return at(PieceKind::Gate, -8.4f, -1.2f, z, value, sign); }
Piece right(int value, GateSign sign, float z = 20) { return at(PieceKind::Gate, 1.2f, 8.4f, z, value, sign); }

}  // namespace

TEST(SkilledBot, TakesTheLaneThatLeavesTheLargestCrowdAndKeepsClearOfWhatCosts) {
    struct Case {
        const char* what;
        std::vector<Piece> ahead;
        float crowd;
        std::vector<int> meets;  // the pieces the queen's trigger meets in the lane taken
    } cases[] = {
        {"+30 beats 2X for a small crowd", {left(30, GateSign::Add), right(2, GateSign::Multiply)}, 5, {0}},
        {"2X beats +30 for a large one", {left(30, GateSign::Add), right(2, GateSign::Multiply)}, 40, {1}},
        {"between two subtract gates", {left(5, GateSign::Subtract), right(8, GateSign::Subtract)}, 20, {}},
        {"3X beats -30 with nothing but those two", {left(30, GateSign::Subtract), right(3, GateSign::Multiply)}, 10, {1}},
        {"round a glass window over the left and middle", {at(PieceKind::Glass, -8.76f, 1.2f, 20)}, 10, {}},
        {"round a saw stand in the middle", {at(PieceKind::Saw, -1.5f, 1.5f, 20)}, 10, {}},
        {"the gate that makes enough for the wall behind it",
         {left(3, GateSign::Add), right(2, GateSign::Multiply), at(PieceKind::Wall, -8.76f, 8.76f, 21, 12)}, 8, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float lane = app::SkilledBot::bestLane(c.ahead, 0, 0, c.crowd);
        std::vector<int> met;
        for (std::size_t i = 0; i < c.ahead.size(); ++i)
            if (lane + app::kQueenHalfWidth > c.ahead[i].x0 && lane - app::kQueenHalfWidth < c.ahead[i].x1) met.push_back(int(i));
        EXPECT_EQ(met, c.meets) << "lane " << lane;
    }
}

TEST(Balance, WritesTheReportTheRunsAndAPicturePerLevel) {
    const testsupport::TempDir temp("balance");
    const std::string out = (temp.path() / "report").string();
    const app_test::Ran r = app_test::runRetinue({"balance", "--levels", "Level1", "Level2", "--seeds", "2", "--out", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("[1/2] Level1:"), std::string::npos) << r.err;  // a line per level as it goes
    EXPECT_NE(r.err.find("[2/2] Level2:"), std::string::npos) << r.err;
    for (const char* file : {"report.md", "index.html", "Level1.svg", "Level2.svg"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(out) / file)) << file;
    std::ifstream in(std::filesystem::path(out) / "report.md");
    const std::string report((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(report.find("| Level1 | skilled | win |"), std::string::npos) << report;
    EXPECT_NE(report.find("| Level2 | idle | lose |"), std::string::npos) << report;
    EXPECT_NE(report.find("| Level2 | random #2 |"), std::string::npos) << report;
    EXPECT_NE(report.find("held by a wall at z"), std::string::npos) << report;  // where Level2's idle run ended
    std::ifstream svg(std::filesystem::path(out) / "Level2.svg");
    const std::string picture((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_EQ(picture.rfind("<svg", 0), 0u);
    EXPECT_NE(picture.find("wall -10"), std::string::npos);  // the pieces are marked
    EXPECT_NE(picture.find("<polyline"), std::string::npos);
    EXPECT_EQ(picture.find(">-0<"), std::string::npos) << "the axis starts at 0, not -0";
    // Level1 ends in the pyramid: its steps are the finale's ground, not a gap in the track, and
    // its row of reward boxes is one mark, not a label each.
    std::ifstream pyramidSvg(std::filesystem::path(out) / "Level1.svg");
    const std::string pyramid((std::istreambuf_iterator<char>(pyramidSvg)), {});
    EXPECT_EQ(pyramid.find(">gap<"), std::string::npos);
    const auto boxes = pyramid.find("reward boxes x");
    EXPECT_NE(boxes, std::string::npos);
    EXPECT_EQ(pyramid.find("reward box", boxes + 1), std::string::npos);
}

TEST(Balance, BadArgumentsAreRefusedBeforeAnyLevelIsPlayed) {
    const testsupport::TempDir temp("balance-args");
    const std::string file = (temp.path() / "taken").string();
    std::ofstream(file) << "a file, not a folder";
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {{{"--out", ""}, 2}, {{"--out", file}, 2}, {{"--seeds", "101"}, 2},
                          {{"--levels", "Nowhere", "--out", (temp.path() / "r").string()}, 1}};
    for (const Case& c : cases) {
        std::vector<std::string> args{"balance", "--seeds", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const app_test::Ran r = app_test::runRetinue(args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
        EXPECT_EQ(r.err.find("[1/"), std::string::npos) << r.err;  // no level was played
    }
    EXPECT_EQ(std::filesystem::file_size(file), 20u);  // the file stays as it was
}
