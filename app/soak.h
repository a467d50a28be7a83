#pragma once
// `retinue run --soak MINUTES`: level after level through the start scene in one process,
// with a new seed every few levels, to find crashes, levels that never end and memory that
// grows. Each level is played by a bot (the skilled one on odd seeds, the random one on even
// seeds), then the next-level or retry button is pressed once the result is shown.
#include <cstdint>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace app {

struct SoakOptions {
    double minutes = 1;
    std::uint64_t firstSeed = 1;
    std::filesystem::path dataDir;  // empty: a fresh folder of its own, removed afterwards
    int levelsPerSeed = 25;
};

// What the soak saw: {"levels", "wins", "losses", "hangs", "errors", "seeds", "peakRssKiB",
// "rssAfterWarmUpKiB", "rssAtEndKiB"}. A level "hangs" when it has no result within 600 s
// of game time; an error is a scene that could not be loaded. Crashes end the process: the
// script that runs the soak (scripts/soak.sh) reports them.
nlohmann::ordered_json soak(const SoakOptions& options);

}  // namespace app
