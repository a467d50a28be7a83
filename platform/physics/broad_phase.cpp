#include "platform/physics/broad_phase.h"

#include <algorithm>

#include "platform/physics/box_slots.h"

namespace pf {

namespace {

bool before(const SweepEntry& a, const SweepEntry& b) {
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
        std::size_t kept = 0;
        float longest = 0;
        for (const SweepEntry& e : list) {
            const BoxSlot& s = slots[e.slot];
            // A newcomer holding the same slot comes in through the arrivals instead.
            if (s.listed != l) continue;
            list[kept] = entryOf(s, e.slot);
            longest = std::max(longest, list[kept].maxZ - list[kept].minZ);
            ++kept;
        }
        list.resize(kept);
        for (std::uint32_t slot : arrivals_[l]) {
            list.push_back(entryOf(slots[slot], slot));
            longest = std::max(longest, list.back().maxZ - list.back().minZ);
        }
        longest_[l] = longest;
        sort(list, arrivals_[l].size());
        arrivals_[l].clear();
    }
}

void BroadPhase::sort(std::vector<SweepEntry>& list, std::size_t newcomers) {
    // Many newcomers at once (a level loading) would make insertion quadratic.
    if (newcomers > 64) {
        std::sort(list.begin(), list.end(), before);
        return;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        SweepEntry e = list[i];
        std::size_t j = i;
        for (; j > 0 && before(e, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = e;
    }
}

std::size_t BroadPhase::size() const {
    std::size_t n = 0;
    for (const auto& l : lists_) n += l.size();
    return n;
}

}  // namespace pf
