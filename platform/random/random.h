#pragma once
// The game's seeded random source. Written out by hand so a seed gives the same numbers
// with any standard library.
#include <cstdint>

namespace pf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Uniform in [lo, hi); lo when the range is empty.
    int range(int lo, int hi);
    // Uniform in [lo, hi], both ends included.
    float range(float lo, float hi);

private:
    std::uint64_t next();
    std::uint64_t state_[4];
};

}  // namespace pf
