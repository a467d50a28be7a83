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

// The headless backend: remembers what was played, at what volume and in which frame, or,
// for a run that goes on for hours, only how many sounds were played.
class SoundRecorder : public SoundOutput {
public:
    enum class Keep { Everything, CountOnly };
    struct Played {
        std::string clip;
        float volume;
        std::uint64_t frame;
    };
    explicit SoundRecorder(Keep keep = Keep::Everything) : keep_(keep) {}
    void play(const SoundClip& clip, float volume) override {
        ++count;
        if (keep_ == Keep::Everything) played.push_back({clip.name, volume, frame});
    }
    std::vector<Played> played;
    std::uint64_t count = 0;
    std::uint64_t frame = 0;

private:
    Keep keep_;
};

}  // namespace pf
