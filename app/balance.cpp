/*
 * Plays a list of levels with the bots and leaves a folder of pictures and tables behind. For each
 * level, balanceLevel loads the scene once to collect the marks, then plays it again from the
 * start for each bot run. The picture is written as soon as its level is done, while the Markdown
 * and HTML wait for the whole list, so a failure halfway still leaves the earlier pictures on
 * disk. The game keeps some state in statics shared by successive sessions, which is why a scene
 * is loaded between calls of resetGameStatics. An exception from a level or a write ends the
 * command with status 1.
 */
#include "app/balance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>

#include "app/cli_checks.h"
#include "app/session.h"
#include "platform/scene/world.h"

namespace app {

namespace fs = std::filesystem;

namespace {

const char* const kDefaultLevels[] = {"Level1", "Level2", "Level3", "Level4", "Level5",
                                      "Level6", "Level7", "Level8", "Level9", "Level10"};

std::string gateLabel(const Piece& p) {
    switch (p.sign) {
        case GateSign::Add: return "+" + std::to_string(p.value);
        case GateSign::Multiply: return std::to_string(p.value) + "X";
        case GateSign::Subtract: return "-" + std::to_string(p.value);
    }
    // Reached only by a sign outside the three cases, which then gets an empty label.
    return "";
}

std::string labelOf(const Piece& p) {
    switch (p.kind) {
        case PieceKind::Gate: return gateLabel(p);
        case PieceKind::Wall: return "wall -" + std::to_string(p.value);
        case PieceKind::Bridge: return "bridge " + std::to_string(p.value);
        default: return pieceKindName(p.kind);
    }
}

// Full-width holes become one mark each; holes in a few lanes are left to the glass marks.
void markGaps(const std::vector<Piece>& holes, std::vector<Mark>& marks) {
    std::vector<std::pair<float, float>> spans;
    for (const Piece& h : holes) spans.push_back({h.z0, h.z1});
    // Sorting by start puts the holes of one row next to each other, which the scan below needs.
    std::sort(spans.begin(), spans.end());
    // Rounded, because a float quotient such as 4.9999 must count as 5 lanes and truncation would
    // give 4.
    const int lanes = int(std::lround(2 * kTrackHalfWidth / kHoleLaneWidth));
    for (std::size_t i = 0; i < spans.size();) {
        // The first comparison is of a span with itself, so j moves on by at least one and the
        // loop ends. Starts are compared with the group's first one, not with the previous span.
        std::size_t j = i;
        while (j < spans.size() && std::abs(spans[j].first - spans[i].first) < 0.01f) ++j;
        if (int(j - i) >= lanes) marks.push_back({PieceKind::Hole, spans[i].first, spans[i].second, "gap"});
        i = j;
    }
}

// Pieces side by side (a gate pair) or in a row (an army's soldiers) read as one mark.
std::vector<Mark> merged(std::vector<Mark> marks) {
    // Stable, so two gates at the same z keep the order of the pieces in their joined label.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.z0 < b.z0; });
    std::vector<Mark> out;
    // Runs parallel to out: how many pieces each merged mark stands for.
    std::vector<int> count;
    for (const Mark& m : marks) {
        // The gap is measured from the merged mark's growing end, so a chain can be long: spans 10
        // to 11, 12.5 to 13 and 14 to 15 have gaps of 1.5 and 1 and become one mark from 10 to 15.
        // A mark of another kind sorted in between breaks the chain.
        const bool same = !out.empty() && out.back().kind == m.kind && m.z0 - out.back().z1 < 2.f;
        if (!same) {
            out.push_back(m);
            count.push_back(1);
            continue;
        }
        Mark& last = out.back();
        last.z1 = std::max(last.z1, m.z1);
        // Gates keep each value, as in "+10 | 2X". Other kinds lose their own label and show the
        // kind's name with a count, which reads x2 at the first merge.
        if (m.kind == PieceKind::Gate) last.label += " | " + m.label;
        else last.label = std::string(pieceKindName(m.kind)) + " x" + std::to_string(++count.back());
    }
    return out;
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test brings a failed write to light here; left to the destructor it
    // would go unreported. A file that could not be opened fails the same test.
    out.flush();
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

std::string progressLine(const LevelBalance& l, double wallSeconds) {
    std::string line = l.scene + ":";
    for (const BotRun& r : l.runs) {
        // Random runs are summed up as one tally at the end of the line.
        if (r.bot == "random") continue;
        char part[96];
        std::snprintf(part, sizeof part, " %s %s %.1f s,", r.bot.c_str(), r.result.c_str(), r.seconds);
        line += part;
    }
    const RandomTally random = randomTally(l);
    char tail[96];
    std::snprintf(tail, sizeof tail, " random %d/%d won (%.2f s)", random.wins, random.runs, wallSeconds);
    return line + tail;
}

int balance(const std::vector<std::string>& given, const std::string& outDir, int seeds) {
    std::vector<std::string> levels = given;
    if (levels.empty()) levels.assign(std::begin(kDefaultLevels), std::end(kDefaultLevels));
    try {
        fs::create_directories(outDir);
        std::vector<LevelBalance> done;
        for (const std::string& level : levels) {
            const auto started = std::chrono::steady_clock::now();
            done.push_back(balanceLevel(level, seeds));
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            // Progress goes to stderr, so stdout holds just the Markdown report and can be
            // redirected to a file.
            std::cerr << "[" << done.size() << "/" << levels.size() << "] " << progressLine(done.back(), took) << std::endl;
            writeFile(fs::path(outDir) / (level + ".svg"), balanceSvg(done.back()));
        }
        writeFile(fs::path(outDir) / "report.md", balanceMarkdown(done));
        writeFile(fs::path(outDir) / "index.html", balanceHtml(done));
        std::cout << balanceMarkdown(done);
        std::cerr << "retinue balance: report in " << (fs::path(outDir) / "report.md").string() << " and "
                  << (fs::path(outDir) / "index.html").string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "retinue balance: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

// A run that was neither won nor lost still counts as a run. Without random runs both numbers stay
// 0.
RandomTally randomTally(const LevelBalance& l) {
    RandomTally t;
    for (const BotRun& r : l.runs)
        if (r.bot == "random") ++t.runs, t.wins += r.result == "win";
    return t;
}

std::vector<Mark> marksOf(const std::string& scene, float& trackStart, float& trackEnd) {
    resetGameStatics();
    SessionOptions so;
    so.inMemory = true;
    so.logSink = [](std::string_view) {};
    Session session(so);
    session.start(scene);
    session.step(1.f / 60);
    std::vector<Mark> marks;
    const std::vector<Piece> pieces = piecesOf(session.engine().world);
    const pf::SceneObject* queen = session.engine().world.findByTag("Queen");
    // A scene without a queen is measured from z 0.
    trackStart = queen ? queen->position().z : 0;
    trackEnd = trackStart;
    // Past the finale's trigger lies the finale's own ground (the pyramid's steps, the kicked
    // queen's flight), not track with gaps; its reward boxes read as one mark.
    float finaleZ = std::numeric_limits<float>::max();
    std::optional<Mark> rewards;
    int rewardCount = 0;
    for (const Piece& p : pieces) {
        trackEnd = std::max(trackEnd, p.z1);
        // The nearest start wins when the scene has both a boss and a finish.
        if (p.kind == PieceKind::Boss || p.kind == PieceKind::Finish) finaleZ = std::min(finaleZ, p.z0);
        if (p.kind == PieceKind::RewardBox) {
            if (!rewards) rewards = Mark{p.kind, p.z0, p.z1, ""};
            // Boxes at 200 to 201 and 203 to 204 give a single mark from 200 to 204, labelled
            // "reward boxes x2".
            rewards->z0 = std::min(rewards->z0, p.z0), rewards->z1 = std::max(rewards->z1, p.z1);
            ++rewardCount;
        } else if (p.kind != PieceKind::Diamond) {
            // Diamonds get no mark, though they have already stretched trackEnd above.
            marks.push_back({p.kind, p.z0, p.z1, labelOf(p)});
        }
    }
    if (rewards) {
        rewards->label = "reward boxes x" + std::to_string(rewardCount);
        marks.push_back(*rewards);
    }
    // Without a boss or finish finaleZ is still the largest float, and the search for holes runs
    // to trackEnd.
    markGaps(holesOf(session.engine().world, trackStart, std::min(trackEnd, finaleZ)), marks);
    resetGameStatics();
    return merged(std::move(marks));
}

LevelBalance balanceLevel(const std::string& scene, int randomSeeds) {
    LevelBalance l;
    l.scene = scene;
    l.marks = marksOf(scene, l.trackStart, l.trackEnd);
    // The seed also goes to the session, so these two bots get a fixed 1 although makeBot ignores
    // it for them.
    for (const char* bot : {"idle", "skilled"}) l.runs.push_back(playWithBot(scene, bot, 1));
    for (int seed = 1; seed <= randomSeeds; ++seed) l.runs.push_back(playWithBot(scene, "random", std::uint64_t(seed)));
    // A crowd can run past the last piece. Without this the chart's clamped scale would pile those
    // points up at its right edge.
    for (const BotRun& r : l.runs)
        if (!r.trace.empty()) l.trackEnd = std::max(l.trackEnd, r.trace.back().z);
    return l;
}

void addBalanceCommand(CLI::App& cli, int& status) {
    struct Options {
        std::vector<std::string> levels;
        std::string out = "balance";
        int seeds = 8;
    };
    // Shared with the callback, because the parser fills these fields and runs the callback after
    // this function has returned. The caller's status must live that long too.
    auto o = std::make_shared<Options>();
    CLI::App* cmd = cli.add_subcommand("balance", "Play every level with every bot and write a report with a picture per level");
    cmd->add_option("--levels", o->levels, "Scenes to play (default Level1 to Level10)");
    cmd->add_option("--out", o->out, "Folder for report.md, index.html and the pictures")
        ->default_val("balance")
        ->check(checkFolderToWrite);
    // Zero is allowed and leaves out the random bot.
    cmd->add_option("--seeds", o->seeds, "Seeds of the random bot, 1 to N")->default_val(8)->check(CLI::Range(0, 100));
    cmd->callback([o, &status] { status = balance(o->levels, o->out, o->seeds); });
}

}  // namespace app
