#pragma once
// The SDL2 audio device as the engine's sound output: every one-shot is mixed in at the
// volume it was played with, overlapping any that are still sounding.
#include <SDL2/SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/sound_output.h"

namespace app {

class SoundDevice : public pf::SoundOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr std::size_t kMaxVoices = 32;

    // nullptr with `error` set when there is no audio device.
    static std::unique_ptr<SoundDevice> open(std::string& error);
    ~SoundDevice() override;

    void play(const pf::SoundClip& clip, float volume) override;
    // Exposed for tests: mixes `frames` stereo frames of whatever is playing into `out`.
    void mix(float* out, int frames);
    std::size_t voicesPlaying();

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;  // stereo at kRate
        std::size_t at = 0;
        float volume = 1;
    };
    SoundDevice() = default;
    static void callback(void* self, Uint8* stream, int bytes);
    std::shared_ptr<const std::vector<float>> converted(const pf::SoundClip& clip);

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    std::vector<Voice> voices_;
    // Clips resampled once; keyed by the clip's address, which the library keeps stable.
    std::vector<std::pair<const pf::SoundClip*, std::shared_ptr<const std::vector<float>>>> cache_;
};

}  // namespace app
