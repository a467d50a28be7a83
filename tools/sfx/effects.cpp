#include "tools/sfx/effects.h"

#include "tools/sfx/synth.h"

namespace sfx {

namespace {

// A new follower appears: a quick rising bubble.
std::vector<float> spawnPop() {
    return Mix(0.16f)
        .add(Tone{.wave = Wave::Sine, .length = 0.12f, .from = 320, .to = 980, .gain = 0.8f, .attack = 0.003f, .decay = 18})
        .add(Tone{.wave = Wave::Triangle, .start = 0.01f, .length = 0.08f, .from = 1300, .to = 1700, .gain = 0.2f, .decay = 30})
        .finish();
}

// A body lies down as a plank: a hollow wooden knock.
std::vector<float> plankThud() {
    return Mix(0.32f)
        .add(Tone{.wave = Wave::Sine, .length = 0.3f, .from = 140, .to = 70, .gain = 0.9f, .attack = 0.002f, .decay = 14})
        .add(Tone{.wave = Wave::Triangle, .length = 0.12f, .from = 420, .to = 380, .gain = 0.35f, .decay = 35})
        .add(Noise{.length = 0.06f, .cutoffFrom = 2500, .cutoffTo = 600, .gain = 0.5f, .decay = 50, .seed = 2})
        .finish();
}

// Someone drops off the track: a long falling whistle.
std::vector<float> fall() {
    return Mix(1.0f)
        .add(Tone{.wave = Wave::Sine, .length = 0.98f, .from = 950, .to = 140, .gain = 0.7f, .attack = 0.02f,
                  .decay = 1.2f, .release = 0.15f, .vibratoHz = 7, .vibratoDepth = 0.02f})
        .add(Tone{.wave = Wave::Triangle, .length = 0.98f, .from = 1900, .to = 280, .gain = 0.12f, .attack = 0.02f,
                  .decay = 2, .release = 0.15f})
        .finish();
}

// A glass obstacle breaks: a bright crash and a scatter of tinkling shards.
std::vector<float> glassShatter() {
    Mix m(0.9f);
    m.add(Noise{.length = 0.5f, .cutoffFrom = 12000, .cutoffTo = 5000, .highPass = 2500, .gain = 0.8f, .decay = 9, .seed = 3});
    const float shards[][2] = {{0.02f, 4200}, {0.07f, 5600}, {0.11f, 3700}, {0.16f, 6300}, {0.22f, 4800},
                               {0.29f, 5200}, {0.37f, 6900}, {0.46f, 4400}, {0.56f, 5900}};
    for (const auto& s : shards)
        m.add(Tone{.wave = Wave::Sine, .start = s[0], .length = 0.25f, .from = s[1], .to = s[1] * 1.02f,
                   .gain = 0.25f, .attack = 0.001f, .decay = 22});
    return m.finish();
}

// A bell-like tone: inharmonic partials that die away at different speeds.
void bell(Mix& m, float start, float freq, float gain) {
    m.add(Tone{.start = start, .length = 0.9f, .from = freq, .to = freq, .gain = gain, .attack = 0.002f, .decay = 4});
    m.add(Tone{.start = start, .length = 0.6f, .from = freq * 2.76f, .to = freq * 2.76f, .gain = gain * 0.4f,
               .attack = 0.002f, .decay = 7});
    m.add(Tone{.start = start, .length = 0.35f, .from = freq * 5.4f, .to = freq * 5.4f, .gain = gain * 0.2f,
               .attack = 0.002f, .decay = 12});
}

// Passing a gate: two rising bell strokes.
std::vector<float> gateChime() {
    Mix m(1.25f);
    bell(m, 0, 659.3f, 0.6f);
    bell(m, 0.18f, 987.8f, 0.55f);
    return m.finish();
}

// A diamond picked up: a short glassy ping with a sparkle above it.
std::vector<float> diamondPing() {
    return Mix(0.4f)
        .add(Tone{.length = 0.38f, .from = 1760, .to = 1860, .gain = 0.6f, .attack = 0.002f, .decay = 10})
        .add(Tone{.start = 0.04f, .length = 0.3f, .from = 2637, .to = 2637, .gain = 0.35f, .attack = 0.002f, .decay = 14})
        .add(Tone{.start = 0.08f, .length = 0.2f, .from = 3520, .to = 3520, .gain = 0.15f, .attack = 0.002f, .decay = 20})
        .finish();
}

// A wall knocked down: a heavy boom with rubble.
std::vector<float> wallBurst() {
    return Mix(0.75f)
        .add(Tone{.length = 0.6f, .from = 90, .to = 38, .gain = 0.9f, .attack = 0.003f, .decay = 6})
        .add(Noise{.length = 0.7f, .cutoffFrom = 4000, .cutoffTo = 300, .gain = 0.9f, .attack = 0.002f, .decay = 5, .seed = 4})
        .add(Noise{.start = 0.08f, .length = 0.4f, .cutoffFrom = 1800, .cutoffTo = 900, .highPass = 400, .gain = 0.4f,
                   .decay = 8, .seed = 5})
        .finish();
}

// Followers merge into the queen: air rushing past, swelling up and away.
std::vector<float> mergeWhoosh() {
    return Mix(0.65f)
        .add(Noise{.length = 0.32f, .cutoffFrom = 400, .cutoffTo = 5000, .gain = 0.7f, .attack = 0.25f, .release = 0.05f, .seed = 6})
        .add(Noise{.start = 0.3f, .length = 0.33f, .cutoffFrom = 5000, .cutoffTo = 300, .gain = 0.7f, .attack = 0.01f,
                   .decay = 6, .release = 0.1f, .seed = 7})
        .add(Tone{.wave = Wave::Sine, .length = 0.6f, .from = 200, .to = 600, .gain = 0.12f, .attack = 0.2f, .decay = 3})
        .finish();
}

// A fighter's kick: a punchy drop in pitch with a click on top.
std::vector<float> kick() {
    return Mix(0.26f)
        .add(Tone{.length = 0.25f, .from = 170, .to = 45, .gain = 1, .attack = 0.001f, .decay = 12})
        .add(Noise{.length = 0.02f, .cutoffFrom = 9000, .cutoffTo = 4000, .highPass = 1500, .gain = 0.6f, .attack = 0.0005f,
                   .decay = 80, .release = 0.005f, .seed = 8})
        .finish();
}

// Feet touching down after a jump: a soft, dull thump.
std::vector<float> landing() {
    return Mix(0.22f)
        .add(Noise{.length = 0.2f, .cutoffFrom = 900, .cutoffTo = 150, .gain = 1, .attack = 0.002f, .decay = 18, .seed = 9})
        .add(Tone{.length = 0.15f, .from = 75, .to = 55, .gain = 0.5f, .attack = 0.004f, .decay = 20})
        .finish();
}

// The level is won: a brassy rising arpeggio ending on a held chord.
std::vector<float> winFanfare() {
    Mix m(1.45f);
    const float notes[][2] = {{0.0f, 523.3f}, {0.12f, 659.3f}, {0.24f, 784.0f}};
    for (const auto& n : notes)
        m.add(Tone{.wave = Wave::Square, .start = n[0], .length = 0.16f, .from = n[1], .to = n[1], .gain = 0.3f,
                   .attack = 0.01f, .decay = 3, .release = 0.03f, .brightness = 0.25f});
    for (float f : {523.3f, 659.3f, 784.0f, 1046.5f})
        m.add(Tone{.wave = Wave::Saw, .start = 0.36f, .length = 1.05f, .from = f, .to = f, .gain = 0.22f, .attack = 0.02f,
                   .decay = 1.5f, .release = 0.25f, .vibratoHz = 5.5f, .vibratoDepth = 0.006f, .brightness = 0.3f});
    return m.finish();
}

// The level is lost: a horn sliding down in three short steps and one long sigh.
std::vector<float> sadHorn() {
    Mix m(1.48f);
    const float notes[][3] = {{0.0f, 392.0f, 0.24f}, {0.26f, 370.0f, 0.24f}, {0.52f, 349.2f, 0.24f}};
    for (const auto& n : notes)
        m.add(Tone{.wave = Wave::Saw, .start = n[0], .length = n[2], .from = n[1], .to = n[1] * 0.98f, .gain = 0.5f,
                   .attack = 0.03f, .decay = 2, .release = 0.05f, .brightness = 0.15f});
    m.add(Tone{.wave = Wave::Saw, .start = 0.78f, .length = 0.68f, .from = 329.6f, .to = 293.7f, .gain = 0.5f,
               .attack = 0.03f, .decay = 1.2f, .release = 0.2f, .vibratoHz = 5, .vibratoDepth = 0.015f, .brightness = 0.15f});
    return m.finish();
}

}  // namespace

const std::vector<Effect>& gameEffects() {
    static const std::vector<Effect> effects{
        {"spawn_pop", spawnPop},     {"plank_thud", plankThud},   {"fall", fall},
        {"glass_shatter", glassShatter}, {"gate_chime", gateChime}, {"diamond_ping", diamondPing},
        {"wall_burst", wallBurst},   {"merge_whoosh", mergeWhoosh}, {"kick", kick},
        {"landing", landing},        {"win_fanfare", winFanfare}, {"sad_horn", sadHorn},
    };
    return effects;
}

}  // namespace sfx
