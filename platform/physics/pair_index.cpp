/*
 * Builds a linear-probing hash table over a list of pairs and looks keys up in it; find answers
 * rightly only for the list as build last saw it.
 */
#include "platform/physics/pair_index.h"

#include <algorithm>

namespace pf {

void PairIndex::build(const std::vector<TouchingPair>& pairs) {
    // At least twice as many slots as pairs, so every probe meets an empty one: 9 pairs get 32.
    std::size_t size = 16;
    while (size < 2 * pairs.size()) size *= 2;
    if (table_.size() < size) table_.resize(size);
    mask_ = size - 1;
    std::fill(table_.begin(), table_.begin() + std::ptrdiff_t(size), 0u);
    for (std::uint32_t i = 0; i < pairs.size(); ++i) {
        std::size_t at = slotOf(pairs[i].key);
        while (table_[at]) at = (at + 1) & mask_;
        table_[at] = i + 1;
    }
}

TouchingPair* PairIndex::find(std::vector<TouchingPair>& pairs, std::uint64_t key) const {
    for (std::size_t at = slotOf(key); table_[at]; at = (at + 1) & mask_)
        if (pairs[table_[at] - 1].key == key) return &pairs[table_[at] - 1];
    return nullptr;
}

}  // namespace pf
