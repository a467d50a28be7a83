#pragma once
// Timed routines: C++20 coroutines that belong to a component and are resumed by the loop.
//
//   Routine Door::Open() {
//       co_await seconds(0.5f);        // scaled game time
//       co_await nextPhysicsStep();
//       co_await endOfFrame();
//       co_await nextFrame();
//       co_await startRoutine(Other()); // waits until Other ends
//   }
//
// A routine's first step runs at once inside Component::startRoutine. It ends when its last
// step is done, or unfinished (its frame destroyed) when its owner's object is deactivated or
// destroyed, or when the owner stops it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace pf {

class Scheduler;

enum class Wait : std::uint8_t { None, Seconds, NextFrame, PhysicsStep, EndOfFrame, Routine };

// A started routine, by id; stale ids give neutral answers.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;          // for Wait::Seconds, in scaled game time
        std::uint64_t phaseAtWait = 0;
        RoutineId waitingFor;       // for Wait::Routine
        Scheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
void suspendOn(Routine::promise_type& p, Wait wait, double seconds, RoutineId other);
bool routineFinished(Scheduler* s, RoutineId id);
}  // namespace detail

// The waits. Each is a tiny awaitable usable only inside a Routine.
struct WaitSeconds {
    float duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h.promise(), Wait::Seconds, duration, {}); }
    void await_resume() const noexcept {}
};
struct WaitSimple {
    Wait kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendOn(h.promise(), kind, 0, {}); }
    void await_resume() const noexcept {}
};
struct WaitRoutine {
    RoutineId other;
    bool await_ready() const noexcept { return !other; }
    bool await_suspend(Routine::Handle h) const {
        if (detail::routineFinished(h.promise().scheduler, other)) return false;
        detail::suspendOn(h.promise(), Wait::Routine, 0, other);
        return true;
    }
    void await_resume() const noexcept {}
};

// `co_await startRoutine(Other())` waits until Other ends (done or stopped).
inline WaitRoutine operator co_await(RoutineId id) { return {id}; }

inline WaitSeconds seconds(float s) { return {s}; }
inline WaitSimple nextFrame() { return {Wait::NextFrame}; }
inline WaitSimple nextPhysicsStep() { return {Wait::PhysicsStep}; }
inline WaitSimple endOfFrame() { return {Wait::EndOfFrame}; }

}  // namespace pf
