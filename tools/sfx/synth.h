#pragma once
// The synthesizer's building blocks: pitched voices and filtered noise, each with its own
// envelope, mixed into one buffer of float samples.
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// A pitched note: its frequency glides exponentially from `from` to `to` over its length.
struct Tone {
    Wave wave = Wave::Sine;
    float start = 0, length = 0.2f;  // seconds
    float from = 440, to = 440;      // Hz
    float gain = 0.5f;
    float attack = 0.005f;           // seconds to full level
    float decay = 0;                 // exponential fall per second after the attack (0: flat)
    float release = 0.02f;           // fade at the very end, against clicks
    float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
    float brightness = 1;            // 0..1: one-pole low-pass on harsh waves (1 = none)
};

// White noise through a low-pass whose cutoff glides from `cutoffFrom` to `cutoffTo`,
// optionally with the low end removed (highPass: cutoff in Hz, 0 = none).
struct Noise {
    float start = 0, length = 0.2f;
    float cutoffFrom = 8000, cutoffTo = 8000;
    float highPass = 0;
    float gain = 0.5f;
    float attack = 0.002f;
    float decay = 0;
    float release = 0.02f;
    std::uint32_t seed = 1;
};

class Mix {
public:
    explicit Mix(float seconds) : samples_(std::size_t(seconds * kRate), 0.f) {}
    Mix& add(const Tone& t);
    Mix& add(const Noise& n);
    // Scales so that the loudest sample sits at `peak`; then fades the last few ms.
    std::vector<float> finish(float peak = 0.85f);

private:
    std::vector<float> samples_;
};

}  // namespace sfx
