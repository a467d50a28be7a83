/*
 * Loads a whole sound file into memory and turns its 16-bit PCM samples into a clip. readWav walks
 * the chunks in file order: readFormat checks the format chunk, the data chunk is copied into the
 * clip, and chunks of other kinds are skipped. A broken rule ends in refuse, which throws, so a
 * returned clip has one or two channels, a rate within range and only whole frames.
 */
#include "platform/content/wav_reader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/content/content_error.h"

namespace pf {

namespace {

constexpr std::uint32_t kHighestRate = 384000;  // Hz; more is no sound file of ours, and 2^31 is no int

struct WavFormat {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    bool seen = false;
};

// The bytes are put together by hand, lowest first, so the result does not depend on the machine's
// byte order: 44 AC 00 00 in hex gives 44100.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void refuse(const std::string& file, const std::string& place, const std::string& what) {
    throw ContentError(ContentErrorId::BadClip, file, place, what);
}

WavFormat readFormat(const std::string& file, const unsigned char* p, std::uint32_t size) {
    if (size < 16) refuse(file, "fmt chunk", "a format chunk of at least 16 bytes");
    // Bytes 8 to 13 are not used here and are passed over; the size check above covers the last
    // byte this line reads, at offset 15.
    WavFormat f{le16(p), le16(p + 2), le32(p + 4), le16(p + 14), true};
    // WAVE_FORMAT_EXTENSIBLE carries the real encoding in its sub-format.
    if (f.encoding == 0xFFFE && size >= 26) f.encoding = le16(p + 24);
    // An extensible format chunk shorter than 26 bytes still has encoding 65534 here and is
    // refused.
    if (f.encoding != 1) refuse(file, "fmt chunk", "PCM samples (encoding 1), not encoding " + std::to_string(f.encoding));
    if (f.bitsPerSample != 16) refuse(file, "fmt chunk", "16-bit samples, not " + std::to_string(f.bitsPerSample) + "-bit");
    if (f.channels != 1 && f.channels != 2)
        refuse(file, "fmt chunk", "mono or stereo, not " + std::to_string(f.channels) + " channels");
    if (f.sampleRate == 0 || f.sampleRate > kHighestRate)
        refuse(file, "fmt chunk", "a sample rate from 1 to " + std::to_string(kHighestRate) + " Hz, not " +
                                      std::to_string(f.sampleRate));
    return f;
}

}  // namespace

std::unique_ptr<SoundClip> readWav(const std::filesystem::path& path, std::string clipName) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) refuse(file, "file", "a readable WAV file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        refuse(file, "header", "a RIFF WAVE header");

    WavFormat format;
    auto clip = std::make_unique<SoundClip>();
    clip->name = std::move(clipName);
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = le32(chunk + 4);
        const unsigned char* body = chunk + 8;
        // The loop condition keeps this subtraction from wrapping, and the check keeps the reads
        // below inside the buffer.
        if (size > bytes.size() - at - 8) refuse(file, "chunk at byte " + std::to_string(at), "a chunk that fits in the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format = readFormat(file, body, size);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format.seen) refuse(file, "data chunk", "the format chunk before the data");
            // An odd last byte is dropped: 7 bytes give 3 samples.
            clip->samples.resize(size / 2);
            for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = std::int16_t(le16(body + 2 * i));
            haveData = true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format.seen) refuse(file, "header", "a format chunk");
    if (!haveData) refuse(file, "header", "a data chunk");
    clip->channels = format.channels;
    clip->sampleRate = int(format.sampleRate);
    // Drops a half frame at the end, so 7 stereo samples become 6; the format check has ruled out
    // zero channels.
    clip->samples.resize(clip->samples.size() - clip->samples.size() % std::size_t(format.channels));
    return clip;
}

}  // namespace pf
