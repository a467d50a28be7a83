#pragma once
// The game's sound effects, each a recipe of tones and noise.
#include <string>
#include <vector>

namespace sfx {

struct Effect {
    std::string name;  // the clip's name: content/sounds/NAME.wav
    std::vector<float> (*make)();
};

const std::vector<Effect>& gameEffects();

}  // namespace sfx
