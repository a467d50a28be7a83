#include "app/run_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "app/session.h"

namespace app {

namespace {

struct RunOptions {
    std::string scene;
    std::string input;
    double frameTime = 1.0 / 60;  // the frame is run with its float value
    double seconds = -1;  // not given
    bool untilResult = false;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string screen = "1080x1920";
    std::vector<std::string> reports;
};

constexpr double kDefaultSeconds = 10;
constexpr double kGiveUpSeconds = 600;    // --until-result without --seconds

bool parseScreen(const std::string& text, int& w, int& h) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) == 2 && w > 0 && h > 0;
}

// Run time by frames, so that float sums of frame times do not add or drop a frame.
double runTime(const Session& s, const RunOptions& o) { return double(s.frames()) * o.frameTime; }

bool finished(Session& s, const RunOptions& o, double limit) {
    if (runTime(s, o) >= limit - 1e-6) return true;
    return o.untilResult && resultShown(s);
}

int run(const RunOptions& o) {
    SessionOptions so;
    so.dataDir = o.dataDir;
    so.seed = o.seed;
    so.logSink = [](std::string_view line) { std::cout << line << '\n'; };
    parseScreen(o.screen, so.screenWidth, so.screenHeight);
    const std::string scene = o.scene.empty() ? defaultScene(so.contentDir) : o.scene;
    try {
        std::vector<ScriptEvent> script = o.input.empty() ? std::vector<ScriptEvent>{} : readInputScript(o.input);
        Session s(std::move(so));
        s.setScript(std::move(script));
        s.start(scene);
        const double limit = o.seconds >= 0 ? o.seconds : o.untilResult ? kGiveUpSeconds : kDefaultSeconds;
        while (!finished(s, o, limit)) s.step(float(o.frameTime));
        // Names come from files and the command line: bytes that are not UTF-8 are replaced.
        std::cout << closingLine(s, o.frameTime, o.reports).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "retinue run: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

void addRunCommand(CLI::App& cli, int& status) {
    auto o = std::make_shared<RunOptions>();
    CLI::App* cmd = cli.add_subcommand("run", "Play a scene headless: print its log lines, then one line of JSON");
    cmd->add_option("--scene", o->scene, "Scene to start (default: Start if there is one, else Sample)");
    cmd->add_option("--input", o->input, "Input script: one `SECONDS down|move|up X Y` a line");
    cmd->add_option("--frame-time", o->frameTime, "Fixed frame time in seconds")
        ->default_str("0.016667")
        ->check([](const std::string& text) {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            return *end == 0 && v > 0 && v <= 1 ? std::string() : std::string("expected seconds above 0, at most 1");
        });
    cmd->add_option("--seconds", o->seconds, "Run time in seconds (default 10; 600 at most with --until-result)")
        ->check([](const std::string& text) {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            return *end == 0 && v >= 0 && v <= 1e6 ? std::string() : std::string("expected seconds, 0 or more");
        });
    cmd->add_flag("--until-result", o->untilResult, "Stop one second after the win or loss is decided");
    cmd->add_option("--seed", o->seed, "Seed of the game's random source")->default_val(1);
    cmd->add_option("--data-dir", o->dataDir, "Folder of stored settings and analytics");
    cmd->add_option("--screen", o->screen, "Screen size in pixels, WxH")
        ->default_val("1080x1920")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            return parseScreen(text, w, h) ? std::string() : std::string("expected WxH, like 1080x1920");
        });
    cmd->add_option("--report", o->reports, "Add a value to the closing JSON: /Path or /Path:Component.field");
    cmd->callback([o, &status] { status = run(*o); });
}

}  // namespace app
