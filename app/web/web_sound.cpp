/*
 * Plays sound clips through Web Audio. play looks up the clip's id with idOf, which copies the
 * samples into a page-side buffer the first time, and playClip then starts that buffer by id, so a
 * repeated clip costs no second copy.
 */
#include "app/web/web_sound.h"

#include <emscripten.h>

namespace app::web {
namespace {

EM_JS(bool, soundReady, (), { return !!(window.retinueAudio && window.retinueAudio.context); });

// 16-bit interleaved samples to an AudioBuffer kept under `id`.
EM_JS(void, keepClip, (int id, const short* samples, int count, int channels, int rate), {
    const audio = window.retinueAudio;
    const frames = Math.floor(count / channels);
    if (frames <= 0) return;
    const buffer = audio.context.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        // HEAP16 counts in 16-bit units, so the byte address is halved. Dividing by 32768 maps
        // samples to -1 up to just under 1: 16384 becomes 0.5.
        for (let i = 0; i < frames; ++i) out[i] = HEAP16[(samples >> 1) + i * channels + c] / 32768;
    }
    audio.buffers.set(id, buffer);
});

EM_JS(void, playClip, (int id, float volume), {
    const audio = window.retinueAudio;
    const buffer = audio.buffers.get(id);
    if (!buffer || audio.context.state != "running") return;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    source.start();
    audio.played = (audio.played || 0) + 1;
});

}  // namespace

int WebSound::idOf(const pf::SoundClip& clip) {
    for (const Known& k : known_)
        if (k.clip == &clip && k.name == clip.name && k.samples == clip.samples.size()) return k.id;
    const int id = int(known_.size()) + 1;
    keepClip(id, clip.samples.data(), int(clip.samples.size()), clip.channels, clip.sampleRate);
    known_.push_back({&clip, clip.name, clip.samples.size(), id});
    return id;
}

void WebSound::play(const pf::SoundClip& clip, float volume) {
    // soundReady must be asked before idOf: keepClip needs the audio context, and a clip once in
    // known_ is not handed over again.
    if (clip.samples.empty() || clip.channels < 1 || !soundReady()) return;
    playClip(idOf(clip), volume);
}

}  // namespace app::web
