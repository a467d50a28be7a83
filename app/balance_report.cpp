// The balance report as a designer reads it: a summary line per level, then every run.
#include <cstdio>
#include <sstream>

#include "app/balance.h"

namespace app {

namespace {

// Random runs differ only by seed, so the seed is part of the name; the other bots play once per
// level.
std::string botName(const BotRun& r) { return r.bot == "random" ? "random #" + std::to_string(r.seed) : r.bot; }

// Builds text such as "fell at z 124", followed by the piece's name if lossOf found one. Runs that
// were not lost leave the cell empty.
std::string lostText(const BotRun& r) {
    if (r.result != "lose") return "";
    char at[48];
    std::snprintf(at, sizeof at, " at z %.0f", double(r.loss.z));
    return r.loss.how + at + (r.loss.piece.empty() ? "" : " after " + r.loss.piece);
}

// Gives the first match, which is enough for bots that play once. The pointer leads into the
// level's own runs, so it holds only while that vector is unchanged; null means the bot did not
// play.
const BotRun* runOf(const LevelBalance& l, const std::string& bot) {
    for (const BotRun& r : l.runs)
        if (r.bot == bot) return &r;
    return nullptr;
}

// Cells stand in the order of the matching header. The table writers do not compare the counts, so
// a new column has to be added to the header and the rows together.
struct Row {
    std::vector<std::string> cells;
};

std::vector<std::string> summaryHeader() {
    return {"Level", "skilled", "seconds", "largest crowd", "diamonds", "multiplier", "idle", "random won"};
}

std::vector<Row> summaryRows(const std::vector<LevelBalance>& levels) {
    std::vector<Row> rows;
    for (const LevelBalance& l : levels) {
        const BotRun* s = runOf(l, "skilled");
        const BotRun* i = runOf(l, "idle");
        const RandomTally random = randomTally(l);
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.1f", s ? s->seconds : 0.0);
        // The columns from result to multiplier come from the skilled run, idle adds just its
        // result, and the random runs end as wins over runs, such as "3/8".
        rows.push_back({{l.scene, s ? s->result : "-", secs, s ? std::to_string(s->maxCrowd) : "-",
                         s ? std::to_string(s->diamonds) : "-", s ? std::to_string(s->multiplier) : "-",
                         i ? i->result : "-", std::to_string(random.wins) + "/" + std::to_string(random.runs)}});
    }
    return rows;
}

std::vector<std::string> runHeader() {
    return {"Level", "Bot", "Result", "Seconds", "Largest crowd", "Diamonds", "Multiplier", "Where it was lost"};
}

// One row for each run, in the order balanceLevel stored them, so a level's rows stay together.
std::vector<Row> runRows(const std::vector<LevelBalance>& levels) {
    std::vector<Row> rows;
    for (const LevelBalance& l : levels)
        for (const BotRun& r : l.runs) {
            char secs[32];
            std::snprintf(secs, sizeof secs, "%.1f", r.seconds);
            rows.push_back({{l.scene, botName(r), r.result, secs, std::to_string(r.maxCrowd), std::to_string(r.diamonds),
                             std::to_string(r.multiplier), lostText(r)}});
        }
    return rows;
}

void markdownTable(std::ostringstream& out, const std::vector<std::string>& header, const std::vector<Row>& rows) {
    out << "|";
    for (const auto& h : header) out << " " << h << " |";
    out << "\n|";
    // Markdown recognises the table only if this separator row has as many cells as the header.
    for (std::size_t i = 0; i < header.size(); ++i) out << "---|";
    out << "\n";
    for (const Row& r : rows) {
        out << "|";
        for (const auto& c : r.cells) out << " " << c << " |";
        out << "\n";
    }
}

// Works in one pass over the input, so the ampersands it adds are not escaped a second time, as
// they would be by successive replacements. Single quotes pass through, so attributes filled from
// here must be in double quotes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

void htmlTable(std::ostringstream& out, const std::vector<std::string>& header, const std::vector<Row>& rows) {
    out << "<table>\n<tr>";
    for (const auto& h : header) out << "<th>" << escaped(h) << "</th>";
    out << "</tr>\n";
    for (const Row& r : rows) {
        out << "<tr>";
        // The cell's text doubles as its class, which is how results get their colour: the
        // stylesheet in balanceHtml has rules for win, lose and none. Other texts become classes
        // without a rule. Renaming a result means changing the stylesheet as well.
        for (const auto& c : r.cells) out << "<td class=\"" << escaped(c) << "\">" << escaped(c) << "</td>";
        out << "</tr>\n";
    }
    out << "</table>\n";
}

// Both reports print this text. It restates what playWithBot does, such as when diamonds stop
// being counted, so the two must change together.
const char* const kIntro =
    "Every level played by the idle bot (the first tap, then nothing), the skilled bot and the "
    "random bot over several seeds, headless at 60 frames a second. Seconds are game time until the "
    "result; the largest crowd is the most followers in formation at once; diamonds are those picked "
    "up on the level, before the win pays its multiplier.";

}  // namespace

std::string balanceMarkdown(const std::vector<LevelBalance>& levels) {
    std::ostringstream out;
    // The blank lines matter: Markdown needs them to tell headings, paragraph and table apart.
    out << "# Balance\n\n" << kIntro << "\n\n## Levels\n\n";
    markdownTable(out, summaryHeader(), summaryRows(levels));
    out << "\n## Runs\n\n";
    markdownTable(out, runHeader(), runRows(levels));
    out << "\nPictures: ";
    // These names match the files that balance writes, since a level's scene is the name it was
    // asked to play.
    for (const LevelBalance& l : levels) out << l.scene << ".svg ";
    out << "\n";
    return out.str();
}

std::string balanceHtml(const std::vector<LevelBalance>& levels) {
    std::ostringstream out;
    out << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Retinue balance</title>\n"
           "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;margin-bottom:2em}"
           "td,th{border:1px solid #bbb;padding:2px 8px;text-align:right}td.win{background:#d8f5d0}"
           "td.lose{background:#f8d6d2}td.none{background:#eee}img{max-width:100%;border:1px solid #ccc}</style>\n"
           "</head><body>\n<h1>Balance</h1>\n<p>" << escaped(kIntro) << "</p>\n<h2>Levels</h2>\n";
    htmlTable(out, summaryHeader(), summaryRows(levels));
    // The image paths are relative, so the page must stay in the same folder as the pictures.
    for (const LevelBalance& l : levels)
        out << "<h2>" << escaped(l.scene) << "</h2>\n<img src=\"" << escaped(l.scene) << ".svg\" alt=\"crowd along "
            << escaped(l.scene) << "\">\n";
    out << "<h2>Runs</h2>\n";
    htmlTable(out, runHeader(), runRows(levels));
    out << "</body></html>\n";
    return out.str();
}

}  // namespace app
