// Writes the game's sound effects as 16-bit mono 44.1 kHz WAV files:
//   sfx [OUTPUT_DIR]   (default: content/sounds)
#include <cstdio>
#include <filesystem>

#include "tools/sfx/effects.h"
#include "tools/sfx/synth.h"
#include "tools/sfx/wav_writer.h"

// An argument replaces the default folder, which is relative to the working directory.
int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "content/sounds";
    std::error_code ec;
    // The error_code overload doesn't throw; if the folder is still missing afterwards, the first
    // writeWav fails and ends the run with status 1. Clips written before a failure stay on disk.
    std::filesystem::create_directories(dir, ec);
    for (const auto& effect : sfx::gameEffects()) {
        const auto samples = effect.make();
        const auto file = dir / (effect.name + ".wav");
        if (!sfx::writeWav(file, samples, sfx::kRate)) {
            std::fprintf(stderr, "sfx: %s: cannot write the file\n", file.string().c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", file.string().c_str(), double(samples.size()) / sfx::kRate);
    }
    return 0;
}
