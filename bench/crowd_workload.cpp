// The crowd workload as one plain run, for comparing with other engines: a crowd of N
// followers in formation under the moving rig, 300 triggers, a fixed number of frames.
// Prints the time a frame took (the frames after the crowd has formed) and the process's
// peak resident memory, which is what an outside tool would see of any engine.
//
//   crowd_workload [--followers N] [--frames F]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "bench/crowd_level.h"

namespace {

struct Options {
    int followers = 1000;
    int frames = 3601;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc) return false;
        char* end = nullptr;
        const long v = std::strtol(argv[++i], &end, 10);
        if (*end != '\0' || v < 1 || v > 1'000'000) return false;
        if (a == "--followers") o.followers = int(v);
        else if (a == "--frames") o.frames = int(v);
        else return false;
    }
    return true;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: crowd_workload [--followers N] [--frames F] (each 1 to 1000000)\n");
        return 2;
    }
    CrowdLevel level;
    level.grow(o.followers);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < o.frames; ++i) level.frame();
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / o.frames;
    std::printf("{\"followers\": %d, \"frames\": %d, \"ms_per_frame\": %.4f, \"peak_mb\": %.1f}\n",
                level.queen->groupSize, o.frames, ms, peakMegabytes());
    return 0;
}
