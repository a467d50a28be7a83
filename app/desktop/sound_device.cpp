/*
 * Opens an SDL audio device and feeds it from a mixer. The game's side converts a clip, or finds
 * its cached copy, and hands it to the mixer, and SDL's own thread pulls the sum out through the
 * callback. Both sides use the mixer, so each use takes the mutex; the cache and the mute flag are
 * read without it, so playing and muting belong on one thread.
 */
#include "app/desktop/sound_device.h"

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
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);  // SDL converts if it must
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

StereoSamples SoundDevice::converted(const pf::SoundClip& clip) {
    for (const Converted& c : cache_)
        if (c.clip == &clip && c.name == clip.name && c.sourceSamples == clip.samples.size()) return c.samples;
    // Callers get a shared pointer, so a later growth of the cache does not disturb samples still
    // sounding.
    cache_.push_back({&clip, clip.name, clip.samples.size(), toStereo(clip, kRate)});
    return cache_.back().samples;
}

void SoundDevice::play(const pf::SoundClip& clip, float volume) {
    if (muted_) return;
    // Converted before the lock is taken, so a long clip does not hold up the audio thread.
    StereoSamples samples = converted(clip);
    std::lock_guard lock(mutex_);
    mixer_.add(std::move(samples), volume);
}

void SoundDevice::setPaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

void SoundDevice::setMuted(bool muted) {
    muted_ = muted;
    std::lock_guard lock(mutex_);
    if (muted) mixer_.stopAll();
}

void SoundDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* d = static_cast<SoundDevice*>(self);
    std::lock_guard lock(d->mutex_);
    // SDL counts bytes, the mixer stereo frames of two floats: 8192 bytes are 1024 frames.
    d->mixer_.mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace app
