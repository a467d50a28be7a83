// The picture of one level: the crowd along the track for each bot, the pieces marked under
// it, a cross where a run was lost. SVG, so that it opens in a browser or an image viewer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/balance.h"

namespace app {

namespace {

constexpr float kWidth = 1200, kHeight = 600;
// The plot covers x 70 to 1180 and y 60 to 400. The coloured band starts at 430, with its labels
// below it.
constexpr float kLeft = 70, kRight = 20, kTop = 60, kPlotBottom = 400, kBandTop = 430;

// As many colours as the default number of seeds. The index wraps, so a ninth random run reuses
// the first colour.
const char* const kRandomColours[] = {"#4575b4", "#74add1", "#f46d43", "#fdae61", "#8073ac", "#b2abd2", "#e08214", "#35978f"};

const char* markColour(PieceKind k) {
    switch (k) {
        case PieceKind::Gate: return "#2166ac";
        case PieceKind::Wall: return "#8c510a";
        case PieceKind::Bridge: return "#e08214";
        case PieceKind::Saw: return "#636363";
        case PieceKind::Enemy: return "#d73027";
        case PieceKind::Glass: return "#41b6c4";
        case PieceKind::Swing: case PieceKind::SwingExit: return "#762a83";
        case PieceKind::Jump: case PieceKind::Land: return "#9970ab";
        case PieceKind::Boss: case PieceKind::Finish: case PieceKind::RewardBox: return "#bf812d";
        case PieceKind::Hole: return "#000000";
        default: return "#999999";
    }
}

// Maps track units and crowd sizes to SVG pixels. It needs zEnd above zStart and crowdTop above 0,
// or the divisions break down; balanceSvg and niceTop see to both.
struct Scale {
    float zStart, zEnd, crowdTop;
    float x(float z) const {
        // Positions outside the range are pinned to the plot's edge instead of being drawn over
        // the margins.
        return kLeft + (kWidth - kLeft - kRight) * (std::clamp(z, zStart, zEnd) - zStart) / (zEnd - zStart);
    }
    // SVG's y grows downward, so an empty crowd sits at 400 and crowdTop at 60. With a top of 50,
    // a crowd of 25 lands at 230.
    float y(float crowd) const { return kPlotBottom - (kPlotBottom - kTop) * crowd / crowdTop; }
};

// Climbs 10, 25, 62.5, 125, 250 and so on until the largest crowd fits: 30 gives 62.5. Starting at
// 10 keeps the scale above zero even when no run had followers.
float niceTop(int most) {
    float top = 10;
    while (top < float(most)) top *= top < 50 ? 2.5f : 2;
    return top;
}

// Patterns may hold up to four conversions, all for doubles; printf ignores the arguments left
// over. Text such as colours and labels is streamed separately for that reason. Output beyond 159
// characters is cut off.
std::string fmt(const char* pattern, double a, double b = 0, double c = 0, double d = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, a, b, c, d);
    return buf;
}

void axes(std::ostringstream& out, const Scale& s) {
    out << fmt("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#333'/>\n", kLeft, kPlotBottom, kWidth - kRight, kPlotBottom);
    out << fmt("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#333'/>\n", kLeft, kTop, kLeft, kPlotBottom);
    for (int i = 0; i <= 4; ++i) {
        // Quarters of the top, printed without decimals, so a top of 62.5 shows its first step as
        // 16.
        const float c = s.crowdTop * float(i) / 4;
        out << fmt("<text x='%.1f' y='%.1f' text-anchor='end' font-size='12'>%.0f</text>\n", kLeft - 6, s.y(c) + 4, c);
        out << fmt("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='#eee'/>\n", kLeft, s.y(c), kWidth - kRight, s.y(c));
    }
    const float step = s.zEnd - s.zStart > 600 ? 100 : 50;
    // Starts at the first multiple of the step inside the range: a start of 12 with step 50 gives
    // ceil(0.24) * 50 = 50.
    for (float z = std::ceil(s.zStart / step) * step; z <= s.zEnd; z += step)
        out << fmt("<text x='%.1f' y='%.1f' text-anchor='middle' font-size='12'>%.0f</text>\n", s.x(z), kPlotBottom + 16,
                   z == 0 ? 0.f : z);  // ceil of a small negative is -0
    out << fmt("<text x='%.1f' y='%.1f' font-size='12'>z along the track</text>\n", kWidth - kRight - 110, kPlotBottom + 30);
    out << fmt("<text x='%.1f' y='%.1f' font-size='12' transform='rotate(-90 %.1f %.1f)'>followers</text>\n", 18, 240, 18, 240);
}

void marks(std::ostringstream& out, const LevelBalance& l, const Scale& s) {
    int row = 0;
    for (const Mark& m : l.marks) {
        const char* colour = markColour(m.kind);
        // At least 2 pixels wide, so that a piece with hardly any length still shows.
        const float x0 = s.x(m.z0), x1 = std::max(s.x(m.z1), x0 + 2);
        out << fmt("<line x1='%.1f' y1='%.1f' x2='%.1f' y2='%.1f' stroke='", x0, kTop, x0, kPlotBottom) << colour
            << "' stroke-opacity='0.25' stroke-dasharray='3 3'/>\n";
        out << fmt("<rect x='%.1f' y='%.1f' width='%.1f' height='8' fill='", x0, kBandTop, x1 - x0) << colour << "'/>\n";
        // Labels cycle through six rows, y 452 to 517, so neighbours close together on the track
        // do not overprint each other. The seventh starts again at the top.
        const float ty = kBandTop + 22 + float(row % 6) * 13;
        out << fmt("<text x='%.1f' y='%.1f' font-size='11' fill='", x0, ty) << colour << "'>" << m.label << "</text>\n";
        ++row;
    }
}

void runLine(std::ostringstream& out, const BotRun& r, const Scale& s, const char* colour, float width, const char* dash) {
    // The end marker below reads the last point, which an empty trace does not have.
    if (r.trace.empty()) return;
    out << "<polyline fill='none' stroke='" << colour << "' stroke-width='" << width << "' stroke-opacity='0.85'"
        << (dash[0] ? std::string(" stroke-dasharray='") + dash + "'" : std::string()) << " points='";
    for (const TracePoint& p : r.trace) out << fmt("%.1f,%.1f ", s.x(p.z), s.y(float(p.crowd)));
    out << "'/>\n";
    // The marker sits at the last traced sample. Because playWithBot samples at intervals, that
    // can be a little before the spot where the run was decided.
    const TracePoint& end = r.trace.back();
    const float x = s.x(end.z), y = s.y(float(end.crowd));
    // The cross is two strokes around the end point, from top left to bottom right and from top
    // right to bottom left. A run with neither result gets no marker.
    if (r.result == "lose")
        out << fmt("<path d='M%.1f %.1fl10 10m0 -10l-10 10' stroke='#d73027' stroke-width='3'/>\n", x - 5, y - 5);
    else if (r.result == "win")
        out << fmt("<circle cx='%.1f' cy='%.1f' r='5' fill='", x, y) << colour << "'/>\n";
}

void legend(std::ostringstream& out, const LevelBalance& l) {
    std::string lines;
    // Random runs appear only as the tally, since one entry for each seed would not fit on the
    // line.
    for (const BotRun& r : l.runs)
        if (r.bot != "random") lines += r.bot + " " + r.result + fmt(" %.1f s   ", r.seconds);
    const RandomTally random = randomTally(l);
    out << "<text x='" << kLeft << "' y='24' font-size='18' font-weight='bold'>" << l.scene << "</text>\n";
    out << "<text x='" << kLeft + 110 << "' y='24' font-size='13'>" << lines << "random " << random.wins << "/" << random.runs
        << " won   (skilled: thick green, idle: grey dashes, random: thin; a cross marks a loss, a dot a win)</text>\n";
}

}  // namespace

std::string balanceSvg(const LevelBalance& l) {
    int most = 0;
    // maxCrowd is updated before a frame's trace point is stored, so no line can rise above the
    // top chosen from it.
    for (const BotRun& r : l.runs) most = std::max(most, r.maxCrowd);
    // Leaves 5 units of margin and shows at least 55 units: a track from 0 to 30 is drawn from -5
    // to 50.
    const Scale s{l.trackStart - 5, std::max(l.trackStart + 50, l.trackEnd + 5), niceTop(most)};
    std::ostringstream out;
    out << fmt("<svg xmlns='http://www.w3.org/2000/svg' width='%.0f' height='%.0f' viewBox='0 0 %.0f %.0f'>\n", kWidth,
               kHeight, kWidth, kHeight);
    out << "<rect width='100%' height='100%' fill='white'/>\n";
    legend(out, l);
    axes(out, s);
    marks(out, l, s);
    // SVG paints in document order, so the three passes put the random lines at the bottom, idle
    // over them and skilled on top. The counter advances only on random runs, which ties a colour
    // to the seed's place in the list.
    int random = 0;
    for (const BotRun& r : l.runs)
        if (r.bot == "random") runLine(out, r, s, kRandomColours[random++ % 8], 1.5f, "");
    for (const BotRun& r : l.runs)
        if (r.bot == "idle") runLine(out, r, s, "#555555", 2, "6 4");
    for (const BotRun& r : l.runs)
        if (r.bot == "skilled") runLine(out, r, s, "#1a9850", 3.5f, "");
    out << "</svg>\n";
    return out.str();
}

}  // namespace app
