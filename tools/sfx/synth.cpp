/*
 * Renders tones and noise by adding them sample by sample into a Mix's shared buffer, then scales
 * the sum to a chosen peak. Voices may overlap and come in any order, since each add only sums.
 * The buffer's length is fixed at construction, so whatever runs past its end is cut off. finish
 * comes last because it moves the buffer out.
 */
#include "tools/sfx/synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float envelope(float t, float length, float attack, float decay, float release) {
    // Decay counts from the end of the attack, where the level is 1, so the two join without a
    // jump.
    float level = attack > 0 && t < attack ? t / attack : std::exp(-decay * std::max(0.f, t - attack));
    const float left = length - t;
    // Release multiplies whatever level is left: with release 0.02, the level is halved 0.01 s
    // before the end.
    if (release > 0 && left < release) level *= std::max(0.f, left / release);
    return level;
}

float waveAt(Wave w, float phase) {  // phase in 0..1
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Square: return phase < 0.5f ? 1.f : -1.f;
        case Wave::Saw: return 2 * phase - 1;
    }
    return 0;
}

// The coefficient of a one-pole low-pass at `cutoff` Hz.
float onePole(float cutoff) { return 1 - std::exp(-kTwoPi * std::min(cutoff, kRate * 0.45f) / kRate); }

}  // namespace

Mix& Mix::add(const Tone& t) {
    const std::size_t first = std::size_t(t.start * kRate);
    const std::size_t count = std::size_t(t.length * kRate);
    float phase = 0, smooth = 0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const float time = float(i) / kRate;
        const float glide = t.length > 0 ? time / t.length : 0;
        // Equal times give equal pitch ratios: 440 to 880 passes 622 Hz halfway. Both ends must be
        // above zero.
        float freq = t.from * std::pow(t.to / t.from, glide);
        if (t.vibratoDepth > 0) freq *= 1 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        // Summing phase step by step keeps the wave continuous while the frequency changes.
        phase += freq / kRate;
        phase -= std::floor(phase);
        const float raw = waveAt(t.wave, phase);
        // The cutoff follows the pitch: brightness 0 puts it at the note's frequency, 0.5 at seven
        // times that.
        smooth += (raw - smooth) * (t.brightness >= 1 ? 1.f : onePole(freq * (1 + 12 * t.brightness)));
        samples_[first + i] += t.gain * envelope(time, t.length, t.attack, t.decay, t.release) * smooth;
    }
    return *this;
}

Mix& Mix::add(const Noise& n) {
    const std::size_t first = std::size_t(n.start * kRate);
    const std::size_t count = std::size_t(n.length * kRate);
    // The sequence depends only on the seed, so a recipe renders the same noise each run.
    std::uint32_t state = n.seed * 2654435761u + 1;
    float low = 0, highBase = 0;
    const float highCoef = n.highPass > 0 ? onePole(n.highPass) : 0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, divided by 2^23, give 0 to just under 2, shifted to -1..1.
        const float white = float(state >> 8) / float(1u << 23) - 1;
        const float time = float(i) / kRate;
        const float glide = n.length > 0 ? time / n.length : 0;
        const float cutoff = n.cutoffFrom * std::pow(n.cutoffTo / n.cutoffFrom, glide);
        low += (white - low) * onePole(cutoff);
        highBase += (low - highBase) * highCoef;
        // highBase tracks the slow part of the signal; subtracting it leaves the higher
        // frequencies.
        const float shaped = n.highPass > 0 ? low - highBase : low;
        samples_[first + i] += n.gain * envelope(time, n.length, n.attack, n.decay, n.release) * shaped;
    }
    return *this;
}

std::vector<float> Mix::finish(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer gets scale 0, avoiding a division by zero.
    const float scale = loudest > 0 ? peak / loudest : 0;
    // 220 samples, about 5 ms, or the whole clip if shorter; the last sample becomes exactly 0.
    const std::size_t fade = std::min<std::size_t>(samples_.size(), kRate / 200);
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] *= scale;
        const std::size_t fromEnd = samples_.size() - 1 - i;
        if (fromEnd < fade) samples_[i] *= float(fromEnd) / float(fade);
    }
    return std::move(samples_);
}

}  // namespace sfx
