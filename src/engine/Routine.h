#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/BlockPool.h"

namespace engine {

class Component;
struct RoutineTask;

// A frame-stepped C++20 coroutine. Start it with Component::StartRoutine; inside, wait with
// co_await NextFrame{}, EndOfFrame{}, WaitSeconds{s}, WaitUntil{pred}, or another Routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routines start and end every few frames: their frames are kept for the next.
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it at once and resumes the caller when it finishes.
    struct Awaiter {
        Routine& child;
        bool await_ready() const noexcept { return child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{*this}; }
    Awaiter operator co_await() && { return Awaiter{*this}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

// What the innermost suspended coroutine of a running routine waits for.
struct RoutineTask {
    Routine root;
    Component* owner = nullptr;  // null for routines started on the runtime itself
    std::coroutine_handle<> waiting;
    WaitKind wait = WaitKind::None;
    int64_t suspendFrame = 0;
    bool suspendedAtEndOfFrame = false;
    float until = 0.0f;
    std::function<bool()> predicate;
    bool finished = false;
    bool stopped = false;

    void Suspend(std::coroutine_handle<> h, WaitKind kind);
};

// A caller's view of a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    // True once it finished or was stopped (or never started).
    bool done() const;
    const std::weak_ptr<RoutineTask>& task() const { return task_; }

private:
    std::weak_ptr<RoutineTask> task_;
};

namespace detail {
template <class Promise>
RoutineTask& TaskOf(std::coroutine_handle<Promise> h) {
    return *h.promise().task;
}
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::TaskOf(h).Suspend(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::TaskOf(h).Suspend(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Scaled seconds: resumes on the first later frame whose time reaches the target.
struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate holds (checked once per frame).
// Give it a named predicate (auto ready = [..] {..}; co_await WaitUntil{ready};): GCC 12 destroys a capturing
// lambda temporary twice when it stands inside the co_await operand.
struct WaitUntil {
    template <class Predicate>
    explicit WaitUntil(Predicate&& p) : predicate(std::forward<Predicate>(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Owns every running routine and resumes them in the phases of the frame.
class RoutineScheduler {
public:
    static RoutineHandle Start(Routine routine, Component* owner);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Component* owner);
    // Frame phases (Runtime only).
    static void RunFramePhase();
    static void RunEndOfFramePhase();
    static void Clear();
    static size_t Count();

private:
    static void Resume(RoutineTask& task);
    static void Sweep();
};

}  // namespace engine
