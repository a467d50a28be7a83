#include "platform/physics/broad_phase.h"

#include <algorithm>

#include "platform/physics/box_slots.h"

namespace pf {

namespace {

bool before(const SweepEntry& a, const SweepEntry& b) {
    // Ties fall back to the slot, so the order is total and both ways of sorting agree.
    return a.minZ < b.minZ || (a.minZ == b.minZ && a.slot < b.slot);
}

SweepEntry entryOf(const BoxSlot& s, std::uint32_t slot) {
    return {s.lo.z, s.hi.z, s.lo.x, s.hi.x, s.lo.y, s.hi.y, slot, s.bodyIndex};
}

}  // namespace

void BroadPhase::rebuild(BoxSlots& slots, bool staticMoved) {
    for (std::size_t l = 0; l < kLists; ++l) {
        const bool isStatic = l / 2 == ListStaticTriggers || l / 2 == ListStaticSolids;
        if (isStatic && !staticMoved && !lostMember_[l] && arrivals_[l].empty()) continue;
        lostMember_[l] = false;
        auto& list = lists_[l];
        // Many newcomers at once (a level loading) would make insertion quadratic: those
        // lists are sorted afresh at the end. Otherwise each entry is put in its place as it
        // is written, so that the list is not read a second time.
        const bool sortAfter = arrivals_[l].size() > 64;
        std::size_t kept = 0;
        float longest = 0;
        auto put = [&](const SweepEntry& e) {
            longest = std::max(longest, e.maxZ - e.minZ);
            std::size_t j = kept++;
            if (!sortAfter)
                for (; j > 0 && before(e, list[j - 1]); --j) list[j] = list[j - 1];
            list[j] = e;
        };
        for (std::size_t i = 0, n = list.size(); i < n; ++i) {
            const std::uint32_t slot = list[i].slot;
            const BoxSlot& s = slots[slot];
            // A newcomer holding the same slot comes in through the arrivals instead.
            if (s.listed == l) put(entryOf(s, slot));
        }
        list.resize(kept);
        for (std::uint32_t slot : arrivals_[l]) {
            list.emplace_back();
            put(entryOf(slots[slot], slot));
        }
        longest_[l] = longest;
        if (sortAfter) std::sort(list.begin(), list.end(), before);
        arrivals_[l].clear();
    }
}

std::size_t BroadPhase::size() const {
    std::size_t n = 0;
    for (const auto& l : lists_) n += l.size();
    return n;
}

}  // namespace pf
