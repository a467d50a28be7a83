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

// A crowd can start one clip dozens of times in one frame (every follower that takes a
// diamond); heard together that is noise, not a louder pickup. So a clip started again while
// it has only just begun is mixed in once more, softly, and after that dropped; and a clip
// keeps at most a few voices sounding at once, its oldest giving way.
class VoiceMixer {
public:
    static constexpr std::size_t kMaxVoices = 32;  // past this the oldest gives way
    static constexpr std::size_t kVoicesPerClip = 4;
    static constexpr int kStartsTogether = 2;      // starts of one clip within kTogetherSeconds
    static constexpr float kTogetherSeconds = 0.06f;
    static constexpr float kEchoGain = 0.3f;       // the second of those: louder, but only slightly

    explicit VoiceMixer(int rate = 44100) : togetherSamples_(std::size_t(kTogetherSeconds * float(rate)) * 2) {}

    // Clips are told apart by their samples (one converted copy per clip).
    void add(StereoSamples samples, float volume);
    void stopAll() { voices_.clear(); }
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
    std::size_t togetherSamples_;
};

}  // namespace app
