#include "app/soak.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <iostream>
#include <string>

#include "app/bot_play.h"
#include "app/run_report.h"
#include "app/session.h"
#include "game/meta/ui_manager.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.f / 60;
constexpr double kLongestLevel = 600;       // game seconds without a result: a hang
constexpr int kWarmUpLevels = 20;           // caches and pools are full by then

// The process's resident memory, and its peak, in KiB (0 where /proc does not say).
long statusKiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

game::UIManager* display(pf::World& world) {
    for (const auto& o : world.objects())
        if (auto* ui = o->get<game::UIManager>()) return ui;
    return nullptr;
}

struct Tally {
    int levels = 0, wins = 0, losses = 0, hangs = 0, errors = 0, seeds = 0;
    long rssAfterWarmUp = 0;
};

// One level from its first frame to the button press, played by `bot`; false when it never
// ends.
bool playLevel(Session& s, Bot& bot, Tally& t) {
    pf::Engine& e = s.engine();
    const double began = s.gameTime();
    BotDriver finger(bot, kFrame);
    while (!resultShown(s)) {
        if (s.gameTime() - began > kLongestLevel) return false;
        finger.beforeFrame(s);
        s.step(kFrame);
    }
    const bool won = e.outcome.result == "win";
    (won ? t.wins : t.losses) += 1;
    game::UIManager* ui = display(e.world);
    e.outcome = {};
    if (!ui) return false;
    won ? ui->WinClicked() : ui->LoseClicked();
    s.step(kFrame);  // the load happens at this frame's end
    return true;
}

void playSeed(const SoakOptions& o, const fs::path& data, std::uint64_t seed, Clock::time_point end, Tally& t) {
    SessionOptions so;
    so.dataDir = data;
    so.seed = seed;
    Session s(std::move(so));
    s.engine().time.maxStepsPerFrame = std::numeric_limits<int>::max();
    s.start(defaultScene(s.options().contentDir));
    s.step(kFrame);  // the start scene's chooser loads the stored level
    for (int i = 0; i < o.levelsPerSeed && Clock::now() < end; ++i) {
        ++t.levels;
        // Odd seeds play well and climb the levels; even ones play at random and retry.
        const std::unique_ptr<Bot> bot = makeBot(seed % 2 ? "skilled" : "random", seed * 1000 + std::uint64_t(i));
        if (!playLevel(s, *bot, t)) {
            ++t.hangs;
            std::cerr << "soak: seed " << seed << ", level " << game::UIManager::level << " in "
                      << s.engine().world.activeSceneName() << " has no result after " << kLongestLevel << " s\n";
            return;
        }
        if (t.levels == kWarmUpLevels) t.rssAfterWarmUp = statusKiB("VmRSS");
    }
}

}  // namespace

nlohmann::ordered_json soak(const SoakOptions& o) {
    fs::path data = o.dataDir;
    const bool own = data.empty();
    if (own) {
        std::string pattern = (fs::temp_directory_path() / "retinue-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        data = pattern;
    }
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long long>(o.minutes * 60000));
    Tally t;
    for (std::uint64_t seed = o.firstSeed; Clock::now() < end; ++seed) {
        ++t.seeds;
        try {
            playSeed(o, data, seed, end, t);
        } catch (const std::exception& e) {
            ++t.errors;
            std::cerr << "soak: seed " << seed << ": " << e.what() << '\n';
        }
    }
    if (own) {
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
    nlohmann::ordered_json out;
    out["levels"] = t.levels;
    out["wins"] = t.wins;
    out["losses"] = t.losses;
    out["hangs"] = t.hangs;
    out["errors"] = t.errors;
    out["seeds"] = t.seeds;
    out["peakRssKiB"] = statusKiB("VmHWM");
    out["rssAfterWarmUpKiB"] = t.rssAfterWarmUp;
    out["rssAtEndKiB"] = statusKiB("VmRSS");
    return out;
}

}  // namespace app
