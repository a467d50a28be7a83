#include "app/desktop/sound_device.h"

#include <algorithm>
#include <cstring>

namespace app {

std::unique_ptr<SoundDevice> SoundDevice::open(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SoundDevice> d(new SoundDevice);
    SDL_AudioSpec want{}, got{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundDevice::callback;
    want.userdata = d.get();
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (d->device_ == 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SoundDevice::~SoundDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
}

std::shared_ptr<const std::vector<float>> SoundDevice::converted(const pf::SoundClip& clip) {
    for (auto& [key, samples] : cache_)
        if (key == &clip && samples->size() / 2 == std::size_t(double(clip.samples.size() / std::max(clip.channels, 1)) * kRate / clip.sampleRate)) return samples;
    // Nearest-sample resampling to the device rate: one-shots are short and this is cheap.
    const int ch = std::max(clip.channels, 1);
    const std::size_t inFrames = clip.samples.size() / std::size_t(ch);
    const double step = double(clip.sampleRate) / kRate;
    const auto outFrames = std::size_t(double(inFrames) / step);
    auto out = std::make_shared<std::vector<float>>(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        std::size_t src = std::min(std::size_t(double(i) * step), inFrames - 1) * std::size_t(ch);
        float l = clip.samples[src] / 32768.f;
        float r = ch > 1 ? clip.samples[src + 1] / 32768.f : l;
        (*out)[i * 2] = l;
        (*out)[i * 2 + 1] = r;
    }
    cache_.emplace_back(&clip, out);
    return out;
}

void SoundDevice::play(const pf::SoundClip& clip, float volume) {
    if (clip.samples.empty() || volume <= 0) return;
    auto samples = converted(clip);
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
    voices_.push_back({std::move(samples), 0, volume});
}

void SoundDevice::mix(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * std::size_t(frames) * 2);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        std::size_t n = std::min(std::size_t(frames) * 2, s.size() - v.at);
        for (std::size_t i = 0; i < n; ++i) out[i] += s[v.at + i] * v.volume;
        v.at += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

std::size_t SoundDevice::voicesPlaying() {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SoundDevice::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SoundDevice*>(self)->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace app
