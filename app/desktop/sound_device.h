#pragma once
// The SDL2 audio device as the engine's sound output: every one-shot is mixed in at the
// volume it was played with, overlapping any that are still sounding.
#include <SDL2/SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/desktop/voice_mixer.h"
#include "platform/sound/sound_output.h"

namespace app {

class SoundDevice : public pf::SoundOutput {
public:
    static constexpr int kRate = 44100;

    // nullptr with `error` set when there is no audio device.
    static std::unique_ptr<SoundDevice> open(std::string& error);
    ~SoundDevice() override;

    void play(const pf::SoundClip& clip, float volume) override;
    // Paused, the device plays nothing and what was sounding goes on at resume.
    void setPaused(bool paused);
    // Muted, what is sounding stops and new one-shots are dropped.
    void setMuted(bool muted);

private:
    SoundDevice() = default;
    static void callback(void* self, Uint8* stream, int bytes);
    StereoSamples converted(const pf::SoundClip& clip);

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;  // the device's thread mixes while the game plays more
    VoiceMixer mixer_{kRate};  // counts its starts heard together in the device's samples
    bool muted_ = false;
    // Clips converted once, recognised by address, name and length (a clip freed on a reload
    // and another made at its address are told apart).
    struct Converted {
        const pf::SoundClip* clip;
        std::string name;
        std::size_t sourceSamples;
        StereoSamples samples;
    };
    std::vector<Converted> cache_;
};

}  // namespace app
