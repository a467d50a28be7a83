#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

// A sound clip: mono or stereo 16-bit samples at a rate.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved
    float seconds() const {
        return samples.empty() ? 0.f : float(samples.size()) / float(channels * sampleRate);
    }
};

}  // namespace pf
