#pragma once
// The engine's sound output in the page: Web Audio plays each one-shot at the volume it was
// played with, overlapping any still sounding. Browsers let sound start only after a touch,
// a click or a key: the page makes its audio context on the first one (retinue_page.js), and
// one-shots played before that are dropped.
#include <string>
#include <vector>

#include "platform/sound/sound_output.h"

namespace app::web {

class WebSound : public pf::SoundOutput {
public:
    void play(const pf::SoundClip& clip, float volume) override;

private:
    // Clips handed to the page once, recognised by address, name and length (a clip freed on a
    // reload and another made at its address are told apart).
    struct Known {
        const pf::SoundClip* clip;
        std::string name;
        std::size_t samples;
        int id;
    };
    int idOf(const pf::SoundClip& clip);
    std::vector<Known> known_;
};

}  // namespace app::web
