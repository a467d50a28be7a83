#pragma once
// `retinue balance`: every level played by every bot (the random one over several seeds),
// and what a level designer reads from it: a report (report.md, and index.html with the
// pictures) and a picture per level of the crowd along the track for each bot, with the
// pieces marked (LevelN.svg, for a browser or an image viewer).
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bot_play.h"
#include "app/track_view.h"

namespace app {

void addBalanceCommand(CLI::App& cli, int& status);

// A piece as the picture marks it.
struct Mark {
    PieceKind kind;
    float z0, z1;
    std::string label;  // "+10", "2X", "-30", ...
};

struct LevelBalance {
    std::string scene;
    std::vector<Mark> marks;
    float trackStart = 0, trackEnd = 0;
    std::vector<BotRun> runs;  // idle, skilled, then random by seed
};

// The random bot's runs of a level, and how many of them it won.
struct RandomTally {
    int wins = 0, runs = 0;
};
RandomTally randomTally(const LevelBalance& level);

// The pieces of a scene after its first frame, for the picture.
std::vector<Mark> marksOf(const std::string& scene, float& trackStart, float& trackEnd);
LevelBalance balanceLevel(const std::string& scene, int randomSeeds);

// The files of the report.
std::string balanceMarkdown(const std::vector<LevelBalance>& levels);
std::string balanceHtml(const std::vector<LevelBalance>& levels);
std::string balanceSvg(const LevelBalance& level);

}  // namespace app
