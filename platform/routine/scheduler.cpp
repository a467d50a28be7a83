/*
 * Keeps the started routines in a list and resumes each one when its wait is over. A co_await
 * leaves its wait in the promise through suspendOn, and the resume passes read it there. A routine
 * that ends or is stopped goes through finish, which frees its frame and at once resumes the
 * routines waiting for it. Dead records stay in place until the end-of-frame pass has run. In each
 * frame beginFrame must come before resumeFrame, or waits begun in the frame before are not yet
 * due.
 */
#include "platform/routine/scheduler.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace pf {
namespace {
constexpr int kPhysicsPhase = 0, kFramePhase = 1, kEndPhase = 2;

int phaseOf(Wait w) {
    switch (w) {
        case Wait::PhysicsStep: return kPhysicsPhase;
        case Wait::EndOfFrame: return kEndPhase;
        default: return kFramePhase;
    }
}
}  // namespace

namespace detail {
void suspendOn(Routine::promise_type& p, Wait wait, double secondsToWait, RoutineId other) {
    p.wait = wait;
    p.waitingFor = other;
    Scheduler* s = p.scheduler;
    p.wakeAt = s->now() + secondsToWait;
    p.phaseAtWait = s->phase_[phaseOf(wait)];
}
bool routineFinished(Scheduler* s, RoutineId id) { return s == nullptr || s->finished(id); }
}  // namespace detail

Scheduler::~Scheduler() {
    for (auto& r : records_)
        if (!r.dead && r.handle) r.handle.destroy();
}

RoutineId Scheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    h.promise().scheduler = this;
    RoutineId id{nextId_++};
    // Ids only grow and records are appended, so the list stays sorted for the binary search in
    // indexOf. The record and the owner's count must stand before the first step runs, since that
    // step may already end the routine.
    records_.push_back(Record{h, owner, id, false, false});
    ++liveCount_;
    if (owner) owner->routineCount_++;
    resumeRecord(records_.size() - 1);
    return id;
}

std::size_t Scheduler::indexOf(RoutineId id) const {
    auto it = std::lower_bound(records_.begin(), records_.end(), id.value,
                               [](const Record& r, std::uint64_t v) { return r.id.value < v; });
    if (it == records_.end() || it->id != id) return records_.size();
    return static_cast<std::size_t>(it - records_.begin());
}

bool Scheduler::finished(RoutineId id) const {
    std::size_t i = indexOf(id);
    return i == records_.size() || records_[i].dead;
}

void Scheduler::stop(RoutineId id) {
    std::size_t i = indexOf(id);
    if (i == records_.size() || records_[i].dead) return;
    if (records_[i].running) {
        // A coroutine cannot be destroyed while it runs. From here finished answers true, but the
        // counts and the waiters follow only in resumeRecord.
        records_[i].dead = true;  // destroyed when its current step returns
        return;
    }
    finish(i);
}

void Scheduler::stopAllOf(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (std::size_t i = 0; i < records_.size() && owner->routineCount_ > 0; ++i) {
        if (records_[i].owner != owner || records_[i].dead) continue;
        if (records_[i].running)
            records_[i].dead = true;
        else
            finish(i);
    }
}

void Scheduler::resumeRecord(std::size_t i) {
    records_[i].running = true;
    ++depth_;
    records_[i].handle.resume();
    --depth_;
    // Fetched by index only now: the step may have started routines, and the growing list may have
    // moved its records.
    Record& r = records_[i];
    r.running = false;
    if (r.dead || r.handle.done()) {
        r.dead = false;  // let finish() do the bookkeeping once
        finish(i);
    }
}

void Scheduler::finish(std::size_t i) {
    Record& r = records_[i];
    if (r.dead) return;
    // Marked before the frame is destroyed, so a stop of the same id from a destructor in that
    // frame returns early.
    r.dead = true;
    r.handle.destroy();
    r.handle = {};
    --liveCount_;
    if (r.owner) r.owner->routineCount_--;
    needsCompact_ = true;
    wakeWaitersOf(r.id);
}

void Scheduler::wakeWaitersOf(RoutineId id) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (r.dead || r.running) continue;
        auto& p = r.handle.promise();
        if (p.wait == Wait::Routine && p.waitingFor == id) {
            p.wait = Wait::None;
            resumeRecord(i);
        }
    }
}

void Scheduler::resumeWhere(Wait kind, std::uint64_t phase) {
    // Routines started during the pass lie beyond n and are left for a later one.
    const std::size_t n = records_.size();
    const double t = now();
    for (std::size_t i = 0; i < n; ++i) {
        Record& r = records_[i];
        if (r.dead || r.running) continue;
        auto& p = r.handle.promise();
        bool match = p.wait == kind || (kind == Wait::NextFrame && p.wait == Wait::Seconds);
        // In phase 5 a wait begun in phase 5 is passed over and comes due in 6, so even a wait of
        // zero seconds lasts until a later frame.
        if (!match || p.phaseAtWait >= phase) continue;
        if (p.wait == Wait::Seconds && t < p.wakeAt) continue;
        p.wait = Wait::None;
        resumeRecord(i);
    }
}

void Scheduler::resumePhysicsStep() { resumeWhere(Wait::PhysicsStep, ++phase_[kPhysicsPhase]); }
// Frame waits count frames, so a wait begun anywhere in frame N resumes in frame N+1 at the
// earliest: a routine started in a frame step that waits for the next frame does not resume
// in the same frame.
void Scheduler::beginFrame() { ++phase_[kFramePhase]; }
void Scheduler::resumeFrame() { resumeWhere(Wait::NextFrame, phase_[kFramePhase]); }

void Scheduler::resumeEndOfFrame() {
    resumeWhere(Wait::EndOfFrame, ++phase_[kEndPhase]);
    compact();
}

void Scheduler::compact() {
    // While a step runs, callers further up the stack still hold indexes into the list, so no
    // record may shift.
    if (!needsCompact_ || depth_ > 0) return;
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return r.dead; }),
                   records_.end());
    needsCompact_ = false;
}

}  // namespace pf
