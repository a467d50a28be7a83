#pragma once
// Sweep and prune along z, the long axis of the track. Boxes sit in lists by what they can
// touch: static or moving triggers, solids of dynamic bodies, kinematic and static solids.
// Only pairs that can matter are swept (a trigger with a box when one of them moves, a
// dynamic solid with another solid), so a dense crowd of kinematic boxes costs per box, not
// per pair, and static triggers never meet each other. Each kind is split into short and long boxes
// so that short against short, the common case, needs only a narrow window per box. Each
// list stays sorted by its lower z bound: each entry is put in its place by insertion as the
// step rewrites it, which is linear for nearly sorted data.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/vec.h"

namespace pf {

class BoxSlots;
class BoxVolume;
class RigidBody;

// The kinds of box, by what they can touch. Static means without a rigid body.
enum SweepList : std::uint8_t {
    ListStaticTriggers, ListMovingTriggers, ListDynamic, ListMovingSolids, ListStaticSolids,
    kSweepLists, ListNone = 255
};

struct BoxSlot {
    BoxVolume* box = nullptr;
    RigidBody* body = nullptr;  // found again only when the bodies or the box's ancestors change
    Vec3 lo{}, hi{};
    // What the bounds were last worked out from: a box that did not move is not redone
    // (most of a level's triggers and platforms stand still). The transform version also
    // tells that no ancestor changed since, so the body found then is still the one.
    Vec3 boundsCenter{}, boundsSize{};
    std::uint32_t boundsVersion = 0;
    std::uint32_t bodiesVersion = 0;
    // The body's own slot, UINT32_MAX when none: the sweep tells parts of one body apart by
    // it without reaching into the body, in 32-byte entries.
    std::uint32_t bodyIndex = UINT32_MAX;
    bool boundsKnown : 1 = false;
    bool bodyOnObject : 1 = false;  // the body sits on the box's own object: so it stays
    // Some component of the box's object may hear a contact end (its hooks as of this step's
    // gathering; true for a box that was idle then).
    bool mayHearEnds : 1 = true;
    std::uint8_t wanted = ListNone;  // the kind this step's state gives it
    std::uint8_t listed = ListNone;  // the broad phase's list that holds it

    // The body when it sits on an ancestor: its object's components hear the box's contacts
    // too. Null for one on the box's own object, so that it need not be read.
    RigidBody* bodyAbove() const { return bodyOnObject ? nullptr : body; }
};

// Everything the sweep needs, so that it never reaches back into the slots.
struct SweepEntry {
    float minZ, maxZ, minX, maxX, minY, maxY;
    std::uint32_t slot;
    std::uint32_t body;  // the body's slot, UINT32_MAX when none
};

// Each step walks every slot and rebuilds and sorts the moving lists: both stay small.
static_assert(sizeof(BoxSlot) <= 80 && sizeof(SweepEntry) <= 32);

class BroadPhase {
public:
    // Brings the lists in line with the slots: drops leavers, refreshes bounds, adds
    // newcomers, re-sorts. No allocation once the lists have reached their size.
    // `staticMoved`: some box without a body has new bounds this step. When it is false and
    // no box joined or left them, the static lists stay as they are, so a level's standing
    // triggers and platforms cost nothing here.
    // In two halves, so that the physics can note each slot while it gathers it instead of
    // walking all slots once more: note every slot in order, then rebuild.
    void note(BoxSlot& s, std::uint32_t index) {
        const std::uint8_t list = listFor(s);
        if (list == s.listed) return;
        if (s.listed != ListNone) lostMember_[s.listed] = true;
        s.listed = list;
        if (list != ListNone) arrivals_[list].push_back(index);
    }
    void rebuild(BoxSlots& slots, bool staticMoved = true);

    // visit(a, b, involvesTrigger) with the two SweepEntry of every overlapping pair of
    // lists that interact; with a trigger, `a` is one (the earlier slot when both are).
    template <class Visit> void overlaps(Visit&& visit) const;

    std::size_t size() const;

private:
    // Boxes longer than this in z sit in a list of their own (floors, long ramps), so that
    // the short ones can be found through a narrow window.
    static constexpr float kLongZ = 4;
    // Each kind has a list of short boxes and one of long boxes.
    static constexpr std::size_t kLists = 2 * kSweepLists;
    static std::uint8_t listFor(const BoxSlot& s) {
        if (s.wanted == ListNone) return ListNone;
        return std::uint8_t(2 * s.wanted + (s.hi.z - s.lo.z > kLongZ ? 1 : 0));
    }

    static bool overlapXY(const SweepEntry& a, const SweepEntry& b) {
        // One branch instead of four: the outcome is hard to predict.
        return (a.minX <= b.maxX) & (b.minX <= a.maxX) & (a.minY <= b.maxY) & (b.minY <= a.maxY);
    }
    template <class Visit> static void sweepSelf(const std::vector<SweepEntry>& l, bool trig, Visit& visit);
    template <class Visit>
    static void sweepCross(const std::vector<SweepEntry>& a, const std::vector<SweepEntry>& b, bool trig, Visit& visit);
    template <class Visit>
    static void sweepWindow(const std::vector<SweepEntry>& a, const std::vector<SweepEntry>& b, float bLongest,
                            bool trig, Visit& visit);
    template <class Visit> void kindWithItself(SweepList k, bool trig, Visit& visit) const;
    template <class Visit> void kindWithKind(SweepList ka, SweepList kb, bool trig, Visit& visit) const;

    std::array<std::vector<SweepEntry>, kLists> lists_;
    std::array<std::vector<std::uint32_t>, kLists> arrivals_;
    std::array<float, kLists> longest_{};  // the longest box in z of each list
    std::array<bool, kLists> lostMember_{};
};

// ---- templates ----

template <class Visit> void BroadPhase::sweepSelf(const std::vector<SweepEntry>& l, bool trig, Visit& visit) {
    const std::size_t n = l.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = i + 1; k < n && l[k].minZ <= l[i].maxZ; ++k)
            if (overlapXY(l[i], l[k])) visit(l[i], l[k], trig);
}

// Each overlapping pair is found once: by the box whose lower z bound comes first (ties go
// to the first list).
template <class Visit>
void BroadPhase::sweepCross(const std::vector<SweepEntry>& a, const std::vector<SweepEntry>& b, bool trig,
                            Visit& visit) {
    if (a.empty() || b.empty()) return;
    std::size_t j = 0;
    for (const SweepEntry& ea : a) {
        while (j < b.size() && b[j].minZ < ea.minZ) ++j;
        for (std::size_t k = j; k < b.size() && b[k].minZ <= ea.maxZ; ++k)
            if (overlapXY(ea, b[k])) visit(ea, b[k], trig);
    }
    j = 0;
    for (const SweepEntry& eb : b) {
        while (j < a.size() && a[j].minZ <= eb.minZ) ++j;
        for (std::size_t k = j; k < a.size() && a[k].minZ <= eb.maxZ; ++k)
            if (overlapXY(a[k], eb)) visit(a[k], eb, trig);
    }
}

// Every box of `b` that overlaps one of `a` starts at most `bLongest` before it, so one
// pass over `a` with a trailing cursor into `b` finds all pairs.
template <class Visit>
void BroadPhase::sweepWindow(const std::vector<SweepEntry>& a, const std::vector<SweepEntry>& b, float bLongest,
                             bool trig, Visit& visit) {
    std::size_t j = 0;
    for (const SweepEntry& ea : a) {
        const float from = ea.minZ - bLongest;
        while (j < b.size() && b[j].minZ < from) ++j;
        for (std::size_t k = j; k < b.size() && b[k].minZ <= ea.maxZ; ++k)
            if (int(b[k].maxZ >= ea.minZ) & int(overlapXY(ea, b[k]))) visit(ea, b[k], trig);
    }
}

template <class Visit> void BroadPhase::kindWithItself(SweepList k, bool trig, Visit& visit) const {
    const auto& s = lists_[2 * k];
    const auto& l = lists_[2 * k + 1];
    sweepSelf(s, trig, visit);
    sweepSelf(l, trig, visit);
    // Within one kind the earlier slot goes first, as sweepSelf's pairs do.
    auto ordered = [&visit](const SweepEntry& a, const SweepEntry& b, bool t) {
        if (a.slot < b.slot) visit(a, b, t);
        else visit(b, a, t);
    };
    sweepCross(s, l, trig, ordered);
}

template <class Visit> void BroadPhase::kindWithKind(SweepList ka, SweepList kb, bool trig, Visit& visit) const {
    const auto& as = lists_[2 * ka];
    const auto& al = lists_[2 * ka + 1];
    const auto& bs = lists_[2 * kb];
    const auto& bl = lists_[2 * kb + 1];
    // The shorter list drives the windowed search.
    if (as.size() <= bs.size()) {
        sweepWindow(as, bs, longest_[2 * kb], trig, visit);
    } else {
        auto swapped = [&visit](const SweepEntry& b, const SweepEntry& a, bool t) { visit(a, b, t); };
        sweepWindow(bs, as, longest_[2 * ka], trig, swapped);
    }
    sweepCross(as, bl, trig, visit);
    sweepCross(al, bs, trig, visit);
    sweepCross(al, bl, trig, visit);
}

template <class Visit> void BroadPhase::overlaps(Visit&& visit) const {
    // Of two triggers the earlier slot goes first, as within one list.
    auto ordered = [&visit](const SweepEntry& a, const SweepEntry& b, bool t) {
        if (a.slot < b.slot) visit(a, b, t);
        else visit(b, a, t);
    };
    kindWithItself(ListMovingTriggers, true, visit);
    kindWithKind(ListStaticTriggers, ListMovingTriggers, true, ordered);
    kindWithKind(ListStaticTriggers, ListDynamic, true, visit);
    kindWithKind(ListStaticTriggers, ListMovingSolids, true, visit);
    kindWithKind(ListMovingTriggers, ListDynamic, true, visit);
    kindWithKind(ListMovingTriggers, ListMovingSolids, true, visit);
    kindWithKind(ListMovingTriggers, ListStaticSolids, true, visit);
    kindWithItself(ListDynamic, false, visit);
    kindWithKind(ListDynamic, ListMovingSolids, false, visit);
    kindWithKind(ListDynamic, ListStaticSolids, false, visit);
}

}  // namespace pf
