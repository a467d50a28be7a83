#pragma once
// The mixing behind the audio device: one-shots converted once to the device's format
// (stereo float at one rate), then summed at their volumes, overlapping, until each ends.
// Not thread-safe; the device guards it.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sound/sound_clip.h"

namespace app {

using StereoSamples = std::shared_ptr<const std::vector<float>>;

// Nearest-sample resampling to `rate`; a mono clip plays on both sides.
StereoSamples toStereo(const pf::SoundClip& clip, int rate);

class VoiceMixer {
public:
    static constexpr std::size_t kMaxVoices = 32;  // past this the oldest gives way

    void add(StereoSamples samples, float volume);
    // Writes `frames` stereo frames of everything sounding into `out`, clamped to -1..1.
    void mix(float* out, int frames);
    std::size_t voices() const { return voices_.size(); }

private:
    struct Voice {
        StereoSamples samples;
        std::size_t at = 0;
        float volume = 1;
    };
    std::vector<Voice> voices_;
};

}  // namespace app
