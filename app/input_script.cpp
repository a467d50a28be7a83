/*
 * Reads pointer events from a text script and writes them back in the same form. Reading takes the
 * whole file, parses it line by line, throws at the first bad line with its file and number, and
 * sorts the events by time at the end. Writing builds the whole text in memory before the file is
 * opened.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/json/json_text.h"

namespace app {

namespace {

// Far beyond any screen, still well inside a float: steering must never see infinity.
constexpr double kLargestCoordinate = 1e6;

bool parseNumber(const std::string& word, double& out) {
    std::size_t used = 0;
    try {
        out = std::stod(word, &used);
    } catch (const std::exception&) {
        // Reached for a word with no number in it, including the empty word of a missing field,
        // and for a number too large for a double.
        return false;
    }
    // stod stops at the first character it cannot use, so `1.5s` uses 3 of 4 characters and is
    // refused. It also accepts inf and nan, which the finite check turns down.
    return used == word.size() && std::isfinite(out);
}

bool parseKind(const std::string& word, pf::PointerEvent::Kind& out) {
    if (word == "down") out = pf::PointerEvent::Kind::Down;
    else if (word == "move") out = pf::PointerEvent::Kind::Move;
    else if (word == "up") out = pf::PointerEvent::Kind::Up;
    else return false;
    return true;
}

// One line without its comment; false with `why` when it is not an event.
bool parseLine(const std::string& line, ScriptEvent& out, std::string& why) {
    std::istringstream words(line);
    std::string time, kind, x, y, extra;
    words >> time >> kind >> x >> y;
    double t = 0, px = 0, py = 0;
    const auto quoted = [](const std::string& w) {
        std::string q(1, '"');
        q += pf::printable(w);
        q += '"';
        return q;
    };
    // Checked in the order of the fields, so `why` tells of the first thing wrong. The kind may
    // already be stored when a later check fails, so `out` counts only on true.
    if (!parseNumber(time, t) || t < 0) why = "a time in seconds (0 or more) first, not " + quoted(time);
    else if (!parseKind(kind, out.event.kind)) why = "down, move or up after the time, not " + quoted(kind);
    else if (!parseNumber(x, px) || !parseNumber(y, py)) why = "two pixel coordinates X Y after " + quoted(kind);
    else if (std::abs(px) > kLargestCoordinate || std::abs(py) > kLargestCoordinate)
        why = "pixel coordinates from -1000000 to 1000000, not " + quoted(x) + " " + quoted(y);
    else if (words >> extra) why = "nothing after X Y, not " + quoted(extra);
    else {
        out.seconds = t;
        out.event.position = {float(px), float(py)};
        return true;
    }
    return false;
}

}  // namespace

std::vector<ScriptEvent> parseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a # the search gives npos and the whole line stays. Skipped lines still count
        // towards the number in messages.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ScriptEvent e{};
        std::string why;
        if (!parseLine(line, e, why))
            throw ScriptError(fileName + ":" + std::to_string(number) + ": expected `SECONDS down|move|up X Y`: " + why);
        events.push_back(e);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.seconds < b.seconds; });
    return events;
}

std::vector<ScriptEvent> readInputScript(const std::filesystem::path& file) {
    std::error_code ec;
    // A folder may open as a stream on some systems, so it is caught first. With `ec` a missing
    // file does not throw here but falls through to the check on the stream.
    if (std::filesystem::is_directory(file, ec)) throw ScriptError(file.string() + ": is a folder, not an input script");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string() + ": cannot read the input script");
    std::stringstream text;
    text << in.rdbuf();
    return parseInputScript(text.str(), file.string());
}

std::string formatInputScript(const std::vector<ScriptEvent>& events, const std::string& header) {
    std::ostringstream out;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
    for (const ScriptEvent& e : events) {
        const char* kind = e.event.kind == pf::PointerEvent::Kind::Down ? "down"
                           : e.event.kind == pf::PointerEvent::Kind::Up ? "up" : "move";
        // Rounded down, so the event stays on the frame it was made in.
        const double seconds = std::floor(e.seconds * 1e6 + 1e-3) / 1e6;
        char line[96];
        // Nine significant digits bring any float back exactly.
        std::snprintf(line, sizeof line, "%.6f %s %.9g %.9g\n", seconds, kind, double(e.event.position.x),
                      double(e.event.position.y));
        out << line;
    }
    return out.str();
}

void writeInputScript(const std::filesystem::path& file, const std::vector<ScriptEvent>& events,
                      const std::string& header) {
    const std::string text = formatInputScript(events, header);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the check, since a failed write may show only when the buffer is emptied.
    out.flush();
    if (!out) throw ScriptError(file.string() + ": cannot write the input script");
}

}  // namespace app
