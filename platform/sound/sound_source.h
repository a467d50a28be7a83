#pragma once
// An output source on an object: plays clips once, overlapping, at its current volume.
#include <vector>

#include "platform/scene/component.h"
#include "platform/sound/sound_clip.h"

namespace pf {

class SoundSource : public Component {
public:
    static constexpr const char* kTypeName = "SoundSource";
    float volume = 1;
    void playOnce(const SoundClip* clip);
};

// The engine's side: the one-shots of this frame, handed to the output at the frame's end.
class SoundMixer {
public:
    void queue(const SoundClip* clip, float volume) { pending_.push_back({clip, volume}); }
    void flushTo(class SoundOutput* out);

private:
    struct Shot {
        const SoundClip* clip;
        float volume;
    };
    std::vector<Shot> pending_;
};

}  // namespace pf
