/*
 * Writes a 44-byte header and then the samples, building each number byte by byte, lowest first,
 * so the host's byte order doesn't matter. Sizes come from the sample count up front, so nothing
 * is patched afterwards.
 */
#include "tools/sfx/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sfx {

namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 100 samples give 200 data bytes, so 236.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    // Clamping first keeps the product within 16 bits: 1.5 is stored as 32767, -1 as -32767.
    for (float s : samples) put16(out, std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
    return bool(out);
}

}  // namespace sfx
