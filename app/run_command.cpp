#include "app/run_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/bot_play.h"
#include "app/cli_checks.h"
#include "app/replay_progress.h"
#include "app/run_report.h"
#include "app/session.h"
#include "app/soak.h"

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
    std::string bot;     // a bot plays instead of the input script
    std::string record;  // the input played is written here
    double soakMinutes = -1;  // not given
};

constexpr double kDefaultSeconds = 10;
constexpr double kGiveUpSeconds = 600;    // --until-result without --seconds

// Layout works in whole pixels; beyond this a screen is a typing slip, not a device.
constexpr int kLargestScreenSide = 16384;
constexpr double kShortestFrame = 0.0001;  // seconds; shorter frames only spin the loop

bool parseScreen(const std::string& text, int& w, int& h) { return parseScreenSize(text, w, h, kLargestScreenSide); }

// Run time by frames, so that float sums of frame times do not add or drop a frame.
double runTime(const Session& s, const RunOptions& o) { return double(s.frames()) * o.frameTime; }

bool finished(Session& s, const RunOptions& o, double limit) {
    if (runTime(s, o) >= limit - 1e-6) return true;
    return o.untilResult && resultShown(s);
}

int runSoak(const RunOptions& o) {
    try {
        const auto result = soak({o.soakMinutes, o.seed, o.dataDir});
        std::cout << nlohmann::ordered_json{{"soak", result}}.dump() << std::endl;
        return result["hangs"] == 0 && result["errors"] == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "retinue run --soak: " << e.what() << '\n';
        return 1;
    }
}

int run(const RunOptions& o) {
    if (o.soakMinutes >= 0) return runSoak(o);
    SessionOptions so;
    so.dataDir = o.dataDir;
    so.seed = o.seed;
    so.recordSounds = std::find(o.reports.begin(), o.reports.end(), "sounds") != o.reports.end();
    so.logSink = [](std::string_view line) { std::cout << line << '\n'; };
    parseScreen(o.screen, so.screenWidth, so.screenHeight);
    const std::string scene = o.scene.empty() ? defaultScene(so.contentDir) : o.scene;
    try {
        std::vector<ScriptEvent> script = o.input.empty() ? std::vector<ScriptEvent>{} : readInputScript(o.input);
        const std::vector<ScriptEvent> scripted = script;  // for --record
        if (!o.record.empty()) keepStartingProgress(dataDirectory(so.dataDir), o.record);
        Session s(std::move(so));
        pf::Engine& e = s.engine();
        // The live window caps the physics steps of a frame so that a slow frame does not
        // snowball; here the frame time is chosen, and the game must move as far in long
        // frames as in short ones.
        e.time.maxStepsPerFrame = std::numeric_limits<int>::max();
        s.setScript(std::move(script));
        s.start(scene);
        std::unique_ptr<Bot> bot = o.bot.empty() ? nullptr : makeBot(o.bot, o.seed);
        std::optional<BotDriver> driver;
        if (bot) driver.emplace(*bot, o.frameTime);
        const double limit = o.seconds >= 0 ? o.seconds : o.untilResult ? kGiveUpSeconds : kDefaultSeconds;
        while (!finished(s, o, limit)) {
            if (driver) driver->beforeFrame(s);
            s.step(float(o.frameTime));
        }
        if (!o.record.empty())
            writeInputScript(o.record, driver ? driver->played() : scripted,
                             replayHeader("played by retinue run --scene " + scene + (bot ? " --bot " + o.bot : std::string()),
                                          "--scene " + scene + " --screen " + o.screen + " --seed " + std::to_string(o.seed),
                                          o.record));
        // Names come from files and the command line: bytes that are not UTF-8 are replaced.
        std::cout << closingLine(s, o.frameTime, o.reports).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        return 0;
    } catch (const ReportError& e) {
        std::cout.flush();
        std::cerr << "retinue run: " << e.what() << '\n';
        return 2;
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
        ->check([](const std::string& text) { return checkSeconds(text, kShortestFrame, 1); });
    cmd->add_option("--seconds", o->seconds, "Run time in seconds (default 10; 600 at most with --until-result)")
        ->check([](const std::string& text) { return checkSeconds(text, 0, 1e6); });
    cmd->add_flag("--until-result", o->untilResult, "Stop one second after the win or loss is decided");
    cmd->add_option("--seed", o->seed, "Seed of the game's random source")->default_val(1)->check(checkSeed);
    cmd->add_option("--data-dir", o->dataDir, "Folder of stored settings and analytics");
    cmd->add_option("--screen", o->screen, "Screen size in pixels, WxH")
        ->default_val("1080x1920")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            return parseScreen(text, w, h) ? std::string()
                                           : "expected WxH, like 1080x1920, each from 1 to " + std::to_string(kLargestScreenSide);
        });
    cmd->add_option("--soak", o->soakMinutes, "Play level after level for MINUTES from the start scene; print a summary")
        ->check([](const std::string& text) { return checkSeconds(text, 0, 24 * 60, "minutes"); });
    cmd->add_option("--report", o->reports, "Add a value to the closing JSON: /Path or /Path:Component.field");
    // --report also reads /Path:active, :rotation, ... and "sounds" (app/run_report.h).
    cmd->add_option("--bot", o->bot, "A bot plays instead of an input script: idle, random (by --seed) or skilled")
        ->check(CLI::IsMember(botNames()))
        ->excludes("--input");
    cmd->add_option("--record", o->record, "Write the input played (script or bot) as an input script")
        ->check(checkFileToWrite);
    cmd->callback([o, &status] { status = run(*o); });
}

}  // namespace app
