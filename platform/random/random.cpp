/*
 * Turns one 64-bit seed into a repeatable stream of numbers. Both ranges draw from the same state,
 * so the order of calls decides what each one gets.
 */
#include "platform/random/random.h"

namespace pf {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // Each call moves seed on, so the four words differ and cannot all be zero, a state next would
    // never leave.
    for (auto& s : state_) s = splitmix(seed);
}

std::uint64_t Random::next() {  // xoshiro256**
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // A multiple of span: for span 10 the top five values are drawn again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // no modulo bias
    std::uint64_t v;
    do v = next(); while (v >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(v % span));
}

float Random::range(float lo, float hi) {
    // The top 24 bits over their own maximum, so unit reaches exactly 1.
    const double unit = static_cast<double>(next() >> 40) / static_cast<double>((1ull << 24) - 1);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
}

}  // namespace pf
