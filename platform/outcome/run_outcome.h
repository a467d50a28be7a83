#pragma once
// What a run came to, written by the game when a result screen opens and read by the
// runner for its closing line. The engine gives it no meaning of its own.
#include <string>

namespace pf {

struct RunOutcome {
    std::string result = "none";  // "win", "lose" or "none"
    int multiplier = 0;
    int diamonds = 0;
    int level = 0;
    double decidedAt = -1;        // game time when the result was set
    void decide(std::string r, double now) { result = std::move(r); decidedAt = now; }
};

}  // namespace pf
