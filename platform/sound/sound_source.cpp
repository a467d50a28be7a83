/*
 * Queues each clip with the volume of that moment, so changing volume later in the frame leaves
 * queued shots alone.
 */
#include "platform/sound/sound_source.h"

#include "platform/engine/engine.h"

namespace pf {

void SoundSource::playOnce(const SoundClip* clip) {
    if (clip) engine().sound.queue(clip, volume);
}

void SoundMixer::flushTo(SoundOutput* out) {
    // Without an output the shots are still cleared, so they cannot pile up.
    if (out)
        for (const Shot& s : pending_) out->play(*s.clip, s.volume);
    pending_.clear();
}

}  // namespace pf
