#pragma once
// Where one-shots go at the end of a frame: a device mixer or a headless recorder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/sound_clip.h"

namespace pf {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const SoundClip& clip, float volume) = 0;
};

// The headless backend: remembers what was played, at what volume and in which frame.
class SoundRecorder : public SoundOutput {
public:
    struct Played {
        std::string clip;
        float volume;
        std::uint64_t frame;
    };
    void play(const SoundClip& clip, float volume) override { played.push_back({clip.name, volume, frame}); }
    std::vector<Played> played;
    std::uint64_t frame = 0;
};

}  // namespace pf
