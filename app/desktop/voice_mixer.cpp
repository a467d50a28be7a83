/*
 * Turns clips into interleaved stereo floats and sums the sounding ones into the device's buffer.
 * Each voice shares its samples and keeps its own position, which mixing moves on until the voice
 * ends and is removed. New voices join at the back, so the list runs from oldest to newest, and
 * adding relies on that order to choose which one gives way.
 */
#include "app/desktop/voice_mixer.h"

#include <algorithm>
#include <cstring>

namespace app {

StereoSamples toStereo(const pf::SoundClip& clip, int rate) {
    const int ch = std::max(clip.channels, 1);
    const std::size_t inFrames = clip.samples.size() / std::size_t(ch);
    auto out = std::make_shared<std::vector<float>>();
    if (inFrames == 0 || clip.sampleRate <= 0 || rate <= 0) return out;
    const double step = double(clip.sampleRate) / rate;
    const auto outFrames = std::size_t(double(inFrames) / step);
    out->resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // From 22050 to 44100 Hz the step is 0.5, so output frames 0 to 3 read source frames 0, 0,
        // 1, 1.
        const std::size_t src = std::min(std::size_t(double(i) * step), inFrames - 1) * std::size_t(ch);
        const float l = clip.samples[src] / 32768.f;
        (*out)[i * 2] = l;
        (*out)[i * 2 + 1] = ch > 1 ? clip.samples[src + 1] / 32768.f : l;
    }
    return out;
}

void VoiceMixer::add(StereoSamples samples, float volume) {
    if (!samples || samples->empty() || volume <= 0) return;
    int together = 0;
    std::size_t sounding = 0, oldest = voices_.size();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].samples != samples) continue;
        if (voices_[i].at < togetherSamples_) ++together;
        if (sounding++ == 0) oldest = i;
    }
    if (together >= kStartsTogether) return;
    if (together > 0) volume *= kEchoGain;
    // The clip's own limit comes first: with 32 voices, 4 of them this clip's, one is erased here
    // and the next line has nothing to do.
    if (sounding >= kVoicesPerClip) voices_.erase(voices_.begin() + std::ptrdiff_t(oldest));
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(samples), 0, volume});
}

void VoiceMixer::mix(float* out, int frames) {
    const std::size_t n = std::size_t(std::max(frames, 0)) * 2;
    std::memset(out, 0, sizeof(float) * n);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        const std::size_t take = std::min(n, s.size() - v.at);
        for (std::size_t i = 0; i < take; ++i) out[i] += s[v.at + i] * v.volume;
        v.at += take;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
    // Clamped only after the whole sum, so voices of opposite sign can still cancel.
    for (std::size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace app
