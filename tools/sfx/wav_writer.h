#pragma once
// 16-bit PCM mono RIFF WAV files.
#include <filesystem>
#include <vector>

namespace sfx {

// Samples in -1..1 (clipped); false if the file cannot be written.
bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

}  // namespace sfx
