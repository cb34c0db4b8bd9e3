/*
 * Steps coroutines through the phases of a frame. Each started routine gets a task that records
 * the innermost suspended coroutine and what it waits for; awaiters fill in that record, and the
 * phase functions test it and resume the coroutine. Stopping or finishing only sets a flag, and
 * Sweep later drops the flagged tasks, once no routine is running. The scheduler state is shared
 * by all of these and has no locking, so calls belong on one thread.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "engine/Lasting.h"
#include "engine/Time.h"

namespace engine {

namespace {
struct SchedulerState {
    std::vector<std::shared_ptr<RoutineTask>> tasks;
    std::vector<std::shared_ptr<RoutineTask>>
        dead;          // scratch of Sweep, kept so that a sweep allocates nothing
    int resuming = 0;  // coroutines are never destroyed while one runs
    bool sweeping = false;
    bool inEndOfFrame = false;
};

SchedulerState& Scheduler() {
    static Lasting<SchedulerState> state;
    return *state;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    std::fputs("engine: exception escaped a routine\n", stderr);
    std::terminate();
}

// A nested routine passes control straight back to the parent that awaited it. One without a
// continuation is the root, so its end finishes the whole task.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child shares the parent's task, so a wait inside it is recorded where the scheduler looks.
// If a root awaits a child that awaits NextFrame, `waiting` holds the child's handle, and the root
// continues only when the child ends.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.handle_.promise();
    cp.task = parent.promise().task;
    cp.continuation = parent;
    return child.handle_;
}

void RoutineTask::Suspend(std::coroutine_handle<> h, WaitKind kind) {
    waiting = h;
    wait = kind;
    suspendFrame = Time::frameCount();
    suspendedAtEndOfFrame = Scheduler().inEndOfFrame;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask& task = detail::TaskOf(h);
    task.Suspend(h, WaitKind::Seconds);
    // With time at 10 and a wait of 0.5, the target is 10.5. A wait of 0 still takes until a later
    // frame, because RunFramePhase skips tasks suspended in the current one.
    task.until = Time::time() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineTask& task = detail::TaskOf(h);
    task.Suspend(h, WaitKind::Until);
    task.predicate = predicate;
}

bool RoutineHandle::done() const {
    auto task = task_.lock();
    return !task || task->finished || task->stopped;
}

// Runs the routine up to its first wait before returning, so the handle may already be done. An
// empty or completed routine gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return {};
    auto task = std::allocate_shared<RoutineTask>(BlockAllocator<RoutineTask>());
    task->owner = owner;
    task->root = std::move(routine);
    task->root.handle_.promise().task = task.get();
    task->waiting = task->root.handle_;
    Scheduler().tasks.push_back(task);
    Resume(*task);
    return RoutineHandle(task);
}

void RoutineScheduler::Resume(RoutineTask& task) {
    auto h = task.waiting;
    // The old wait is cleared before resuming, since the coroutine may suspend again inside
    // resume() and write its next wait into the same fields.
    task.waiting = {};
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    ++Scheduler().resuming;
    h.resume();
    --Scheduler().resuming;
    if (task.finished) Sweep();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto task = handle.task().lock()) task->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& task : Scheduler().tasks)
        if (task->owner == owner) task->stopped = true;
    Sweep();
}

void RoutineScheduler::Sweep() {
    auto& s = Scheduler();
    // Leaves flagged tasks in place while a coroutine is on the stack or another sweep is active;
    // a later sweep collects them.
    if (s.resuming > 0 || s.sweeping) return;
    const auto live = [](const std::shared_ptr<RoutineTask>& t) { return !t->finished && !t->stopped; };
    // Move the dead tasks out first: destroying a frame may run destructors that start or stop routines;
    // what they stop goes in the next round.
    s.sweeping = true;
    while (!std::all_of(s.tasks.begin(), s.tasks.end(), live)) {
        size_t kept = 0;
        for (size_t i = 0; i < s.tasks.size(); ++i) {
            if (!live(s.tasks[i]))
                s.dead.push_back(std::move(s.tasks[i]));
            else if (kept++ != i)
                s.tasks[kept - 1] = std::move(s.tasks[i]);
        }
        s.tasks.resize(kept);
        // Coroutine frames held only by this list are destroyed here, and their destructors may
        // flag more tasks, hence the outer loop.
        s.dead.clear();
    }
    s.sweeping = false;
}

void RoutineScheduler::RunFramePhase() {
    auto& s = Scheduler();
    const int64_t frame = Time::frameCount();
    // Taken up front so that routines started during this pass are not visited by it.
    const size_t count = s.tasks.size();
    for (size_t i = 0; i < count && i < s.tasks.size(); ++i) {
        // A copy of the pointer keeps the task alive if its routine finishes or the list
        // reallocates during the step.
        auto task = s.tasks[i];
        if (task->finished || task->stopped || !task->waiting || task->suspendFrame >= frame) continue;
        bool ready = false;
        switch (task->wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = Time::time() >= task->until;
                break;
            case WaitKind::Until:
                ready = !task->predicate || task->predicate();
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        // The predicate may itself have stopped this task, so the flag is tested again.
        if (ready && !task->stopped) Resume(*task);
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
    auto& s = Scheduler();
    const int64_t frame = Time::frameCount();
    s.inEndOfFrame = true;
    const size_t count = s.tasks.size();
    for (size_t i = 0; i < count && i < s.tasks.size(); ++i) {
        auto task = s.tasks[i];
        if (task->finished || task->stopped || task->wait != WaitKind::EndOfFrame) continue;
        // A routine that awaits EndOfFrame during frame 7's ordinary phase resumes at the end of
        // frame 7. One that awaits it again from this phase waits until frame 8, which keeps a
        // loop on EndOfFrame to one step per frame.
        if (task->suspendFrame == frame && task->suspendedAtEndOfFrame) continue;
        Resume(*task);
    }
    s.inEndOfFrame = false;
    Sweep();
}

void RoutineScheduler::Clear() {
    auto& s = Scheduler();
    for (auto& t : s.tasks) t->stopped = true;
    Sweep();
}

// Includes stopped tasks that have not been swept yet.
size_t RoutineScheduler::Count() {
    return Scheduler().tasks.size();
}

}  // namespace engine
