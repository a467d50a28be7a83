#pragma once
// The trigger contacts in progress, and a small hash index to find them by their two slots.
#include <cstdint>
#include <vector>

namespace pf {

struct TouchingPair {
    std::uint64_t key;       // both slots, the lower one in the high half
    std::uint32_t trigger;   // slot of the trigger box
    std::uint32_t other;     // slot of the other box
    bool seen;               // found again by this step
};

// Open addressing over a list of pairs, by key. Rebuilt from the list whenever it is used,
// so it never has to follow the list's edits; its table only grows.
class PairIndex {
public:
    void build(const std::vector<TouchingPair>& pairs);
    TouchingPair* find(std::vector<TouchingPair>& pairs, std::uint64_t key) const;

private:
    std::size_t slotOf(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    std::vector<std::uint32_t> table_;  // index into the pairs + 1; 0 is empty
    std::size_t mask_ = 0;
};

}  // namespace pf
