#pragma once
// The physics world's box slots, in blocks that never move. A crowd that grows adds a block
// now and then instead of copying every slot into an array twice the size, so the slots cost
// what they hold, not up to twice that.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/broad_phase.h"

namespace pf {

class BoxSlots {
public:
    static constexpr std::size_t kBlock = 256;  // 20 KiB of slots

    BoxSlot& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const BoxSlot& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    std::size_t size() const { return size_; }

    // A fresh slot at the end; its index is the old size.
    void grow() {
        if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<BoxSlot[]>(kBlock));
        ++size_;
    }

    // Calls visit(block, count, firstIndex) for each block in order: the slots of a block
    // lie side by side, so a loop over one needs no lookups.
    template <class Visit> void forEachBlock(Visit&& visit) {
        for (std::size_t b = 0; b * kBlock < size_; ++b)
            visit(blocks_[b].get(), std::min(size_ - b * kBlock, kBlock), std::uint32_t(b * kBlock));
    }
    // Calls visit(slot, index) for every slot in order.
    template <class Visit> void forEach(Visit&& visit) {
        forEachBlock([&visit](BoxSlot* block, std::size_t count, std::uint32_t first) {
            for (std::size_t k = 0; k < count; ++k) visit(block[k], first + std::uint32_t(k));
        });
    }

private:
    std::vector<std::unique_ptr<BoxSlot[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace pf
