#pragma once

#include <functional>
#include <memory>

// Where the client's work off the main thread runs (the unscrambling of containers): a small fixed pool of
// workers, unless another executor was put in its place. A job touches nothing the main thread owns; it
// publishes its result itself for the main thread to poll.
class Executor {
public:
    using Job = std::function<void()>;

    virtual ~Executor() = default;
    virtual void Post(Job job) = 0;

    // Reached and replaced from the main thread only.
    static Executor& Current();
    // Puts `executor` in the worker pool's place; null brings the pool back.
    static void Use(std::shared_ptr<Executor> executor);
};
