#pragma once
// Reads sound clips from RIFF WAV files: 16-bit PCM, mono or stereo, any sample rate.
// Anything else is refused with a ContentError (BadClip) that says what the file holds.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sound/sound_clip.h"

namespace pf {

std::unique_ptr<SoundClip> readWav(const std::filesystem::path& file, std::string clipName);

}  // namespace pf
