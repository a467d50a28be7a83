#pragma once
// Sweep and prune along z, the long axis of the track. Boxes sit in three lists by what they
// can touch: triggers, solids of dynamic bodies, and other solids. Only pairs that can matter
// are swept (never solid against solid when neither is dynamic), so a dense crowd of
// kinematic boxes costs per box, not per pair. Each list stays sorted by its lower z bound
// and is re-sorted by insertion each step, which is linear for nearly sorted data.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

class BoxVolume;
class RigidBody;

enum SweepList : std::uint8_t { ListTriggers, ListDynamic, ListSolid, kSweepLists, ListNone = 255 };

struct BoxSlot {
    BoxVolume* box = nullptr;
    RigidBody* body = nullptr;
    Vec3 lo{}, hi{};
    std::uint8_t wanted = ListNone;  // where this step's state puts it
    std::uint8_t listed = ListNone;  // where the broad phase holds it
};

struct SweepEntry {
    float minZ, maxZ, minX, maxX, minY, maxY;
    std::uint32_t slot;
};

class BroadPhase {
public:
    // Brings the lists in line with the slots: drops leavers, refreshes bounds, adds
    // newcomers, re-sorts. No allocation once the lists have reached their size.
    void refresh(std::vector<BoxSlot>& slots);

    // visit(slotA, slotB, involvesTrigger) for every overlapping pair of lists that interact.
    template <class Visit> void overlaps(Visit&& visit) const;

    std::size_t size() const;

private:
    static bool overlapXY(const SweepEntry& a, const SweepEntry& b) {
        return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
    }
    template <class Visit> static void sweepSelf(const std::vector<SweepEntry>& l, bool trig, Visit& visit);
    template <class Visit>
    static void sweepCross(const std::vector<SweepEntry>& a, const std::vector<SweepEntry>& b, bool trig, Visit& visit);
    static void sort(std::vector<SweepEntry>& list, std::size_t newcomers);

    std::array<std::vector<SweepEntry>, kSweepLists> lists_;
    std::array<std::vector<std::uint32_t>, kSweepLists> arrivals_;
};

// ---- templates ----

template <class Visit> void BroadPhase::sweepSelf(const std::vector<SweepEntry>& l, bool trig, Visit& visit) {
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = i + 1; k < n && l[k].minZ <= l[i].maxZ; ++k)
            if (overlapXY(l[i], l[k])) visit(l[i].slot, l[k].slot, trig);
}

// Each overlapping pair is found once: by the box whose lower z bound comes first (ties go
// to the first list).
template <class Visit>
void BroadPhase::sweepCross(const std::vector<SweepEntry>& a, const std::vector<SweepEntry>& b, bool trig,
                            Visit& visit) {
    std::size_t j = 0;
    for (const SweepEntry& ea : a) {
        while (j < b.size() && b[j].minZ < ea.minZ) ++j;
        for (std::size_t k = j; k < b.size() && b[k].minZ <= ea.maxZ; ++k)
            if (overlapXY(ea, b[k])) visit(ea.slot, b[k].slot, trig);
    }
    j = 0;
    for (const SweepEntry& eb : b) {
        while (j < a.size() && a[j].minZ <= eb.minZ) ++j;
        for (std::size_t k = j; k < a.size() && a[k].minZ <= eb.maxZ; ++k)
            if (overlapXY(a[k], eb)) visit(a[k].slot, eb.slot, trig);
    }
}

template <class Visit> void BroadPhase::overlaps(Visit&& visit) const {
    const auto& t = lists_[ListTriggers];
    const auto& d = lists_[ListDynamic];
    const auto& s = lists_[ListSolid];
    sweepSelf(t, true, visit);
    sweepCross(t, d, true, visit);
    sweepCross(t, s, true, visit);
    sweepSelf(d, false, visit);
    sweepCross(d, s, false, visit);
}

}  // namespace pf
