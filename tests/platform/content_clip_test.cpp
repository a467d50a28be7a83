/*
 * Writes small WAV files into a content folder and reads them back with pf::readWav(), checking
 * the decoded fields of playable files and the error raised for the others.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/wav_reader.h"

using namespace content_test;

TEST(WavReader, ReadsSixteenBitMonoAndStereo) {
    ContentDir dir;
    auto mono = pf::readWav(dir.write("sounds/m.wav", wavBytes(1, 16, 1, {0, 1000, -1000})), "m");
    EXPECT_EQ(mono->name, "m");
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 22050);
    EXPECT_EQ(mono->samples, (std::vector<std::int16_t>{0, 1000, -1000}));
    auto stereo = pf::readWav(dir.write("sounds/s.wav", wavBytes(2, 16, 1, {1, 2, 3, 4})), "s");
    EXPECT_EQ(stereo->channels, 2);
    // Stereo samples are interleaved, so four values make two sample frames, or 2 / 22050 s.
    EXPECT_FLOAT_EQ(stereo->seconds(), 2.f / 22050);
}

TEST(WavReader, RefusesWhatItCannotPlay) {
    ContentDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string truncated = wavBytes(1, 16, 1, {1, 2, 3, 4});
    // Cuts off the last two 16-bit samples while the header still announces all four.
    truncated.resize(truncated.size() - 4);
    const Case cases[] = {
        {"eight_bit", wavBytes(1, 8, 1, {0})},
        {"float", wavBytes(1, 32, 3, {0, 0})},
        {"six_channels", wavBytes(6, 16, 1, {0, 0, 0, 0, 0, 0})},
        {"not_riff", "hello there, not a sound"},
        {"truncated", truncated},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const auto path = dir.write(std::string("sounds/") + c.name + ".wav", c.bytes);
        try {
            pf::readWav(path, c.name);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was read";
        } catch (const pf::ContentError& e) {
            EXPECT_EQ(e.id(), pf::ContentErrorId::BadClip) << c.name;
            EXPECT_EQ(e.file(), path.string());
        }
    }
}
