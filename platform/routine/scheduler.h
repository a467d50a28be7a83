#pragma once
// Keeps every running routine in start order and resumes those whose wait is over.
// No allocation per frame once warm: records are reused and the list is compacted in place.
#include <cstdint>
#include <vector>

#include "platform/routine/routine.h"

namespace pf {

class Component;

class Scheduler {
public:
    explicit Scheduler(const double* gameNow) : now_(gameNow) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the first step at once; the routine then belongs to `owner`.
    RoutineId start(Component* owner, Routine routine);

    bool finished(RoutineId id) const;
    void stop(RoutineId id);
    void stopAllOf(const Component* owner);
    std::size_t running() const { return liveCount_; }

    // Called by the loop at its fixed points.
    void beginFrame();
    void resumePhysicsStep();
    void resumeFrame();       // seconds and next-frame waits
    void resumeEndOfFrame();

    double now() const { return *now_; }

private:
    friend void detail::suspendOn(Routine::promise_type&, Wait, double, RoutineId);
    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        RoutineId id;
        bool running = false;  // inside resume(): destroy later
        bool dead = false;
    };

    void resumeWhere(Wait kind, std::uint64_t phase);
    void resumeRecord(std::size_t index);
    void finish(std::size_t index);
    void wakeWaitersOf(RoutineId id);
    void compact();
    std::size_t indexOf(RoutineId id) const;

    const double* now_;
    std::vector<Record> records_;
    std::uint64_t nextId_ = 1;
    std::uint64_t phase_[6] = {};
    std::size_t liveCount_ = 0;
    int depth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace pf
