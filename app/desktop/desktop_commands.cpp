/*
 * Declares the play and shot subcommands and binds their options to option structs. Values are
 * checked as text during the parse; the callbacks then run with the filled structs and store the
 * exit status through the caller's reference, which must stay valid until parsing ends.
 */
#include "app/desktop/desktop_commands.h"

#include <memory>

#include "app/cli_checks.h"
#include "app/desktop/play_command.h"
#include "app/desktop/shot_command.h"

namespace app {
namespace {

// The message in checkSize spells this limit out, so the two must change together.
constexpr int kLargestPicture = 8192;  // pixels a side
constexpr double kLatestShot = 24 * 3600;  // seconds of run time

bool parseSize(const std::string& text, int& w, int& h) { return parseScreenSize(text, w, h, kLargestPicture); }

// Parses into throwaway variables just to judge the text; the shot callback parses it again for
// the numbers.
std::string checkSize(const std::string& text) {
    int w = 0, h = 0;
    return parseSize(text, w, h) ? std::string() : std::string("expected WxH, like 540x960, each from 1 to 8192");
}

void addPlay(CLI::App& cli, int& status) {
    // Parsing happens after this function has returned, so the options live in a shared pointer
    // that the callback copies and keeps alive.
    auto o = std::make_shared<PlayOptions>();
    CLI::App* cmd = cli.add_subcommand("play", "Play in a window (mouse or touch steers)");
    cmd->add_option("--scene", o->scene, "Scene to start (default: the start scene)");
    cmd->add_option("--data-dir", o->dataDir, "Folder of stored settings and analytics");
    cmd->add_option("--record", o->record, "Play in fixed 1/60 s frames and write the input as a script for `run --input`");
    cmd->callback([o, &status] { status = playInWindow(*o); });
}

void addShot(CLI::App& cli, int& status) {
    auto o = std::make_shared<ShotOptions>();
    // Sizes are kept as text at first, since one option fills two numbers; the callback splits
    // them.
    auto size = std::make_shared<std::string>("540x960");
    auto screen = std::make_shared<std::string>("1080x1920");
    CLI::App* cmd = cli.add_subcommand("shot", "Run a scene headless and save one frame as a PNG");
    cmd->add_option("--scene", o->scene, "Scene to run")->required();
    cmd->add_option("--input", o->input, "Input script: one `SECONDS down|move|up X Y` a line");
    // The lambda supplies the range, as a validator receives only the text. Zero is allowed and 24
    // hours, 86400 seconds, is the last moment accepted.
    cmd->add_option("--at", o->at, "Run time of the frame to draw, seconds")->required()->check([](const std::string& text) { return checkSeconds(text, 0, kLatestShot); });
    cmd->add_option("--out", o->out, "PNG file to write")->required();
    cmd->add_option("--size", *size, "Picture size in pixels, WxH")->default_val("540x960")->check(checkSize);
    cmd->add_option("--screen", *screen, "Screen the input script's pixels are on, WxH (as for run)")
        ->default_val("1080x1920")
        ->check(checkSize);
    cmd->add_option("--data-dir", o->dataDir, "Folder of stored settings and analytics");
    cmd->add_option("--seed", o->seed, "Seed of the game's random source")->default_val(1)->check(checkSeed);
    cmd->add_option("--bench", o->benchFrames, "Also draw the frame N more times and print the time per frame")
        ->check(CLI::Range(1, 100000));
    cmd->callback([o, size, screen, &status] {
        // The results can be ignored because checkSize has already accepted given text and the
        // defaults fit the form: 540x960 gives width 540 and height 960. Both sizes must be split
        // before takeShot reads the options.
        parseSize(*size, o->width, o->height);
        parseSize(*screen, o->screenWidth, o->screenHeight);
        status = takeShot(*o);
    });
}

}  // namespace

void addDesktopCommands(CLI::App& cli, int& status) {
    addPlay(cli, status);
    addShot(cli, status);
}

}  // namespace app
