/*
 * Reads each committed sound effect through the platform's WAV reader and checks its format,
 * length and loudness, and that no two hold the same samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/content/wav_reader.h"

using namespace pf;

// The committed effects, as the synthesizer in tools/sfx wrote them.
TEST(GameSounds, TwelveShortDistinctAudibleMonoClips) {
    const char* names[] = {"spawn_pop", "plank_thud", "fall",  "glass_shatter", "gate_chime", "diamond_ping",
                           "wall_burst", "merge_whoosh", "kick", "landing",   "win_fanfare", "sad_horn"};
    std::set<std::vector<std::int16_t>> seen;
    for (const char* name : names) {
        const auto file = std::filesystem::path(RETINUE_CONTENT_DIR) / "sounds" / (std::string(name) + ".wav");
        std::unique_ptr<SoundClip> clip;
        // Stops the test on a read error, since clip would be null below.
        ASSERT_NO_THROW(clip = readWav(file, name)) << file;
        EXPECT_EQ(clip->sampleRate, 44100) << name;
        EXPECT_EQ(clip->channels, 1) << name;
        EXPECT_GT(clip->seconds(), 0.1f) << name;
        EXPECT_LE(clip->seconds(), 1.5f) << name;
        double energy = 0;
        for (std::int16_t s : clip->samples) energy += double(s) * s;
        // Root mean square as a share of full scale, so the limit of 0.05 is about 1638 in 16-bit
        // units. Summing in double keeps the squares from overflowing.
        const double rms = std::sqrt(energy / double(clip->samples.size())) / 32768.0;
        EXPECT_GT(rms, 0.05) << name << " is too quiet";
        EXPECT_TRUE(seen.insert(clip->samples).second) << name << " repeats another effect";
    }
}
