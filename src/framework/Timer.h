#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/Arg.h"
#include "framework/ITick.h"

class DelayTimer;

// A ticker that calls `action(data)` after `delay` whole seconds (or frames with useFrame), once or
// repeatedly. Made with Create, it joins the tick list at once and stays idle until Start; it stays in the
// list, idle after a one-shot firing, until Destroy.
class Timer : public ITick, public std::enable_shared_from_this<Timer> {
public:
    using Action = std::function<void(const Arg& data)>;

    static std::shared_ptr<Timer> Create(int delay, Action action, Arg data = {}, bool loop = false,
                                         bool useFrame = false);
    // Derived timers: built with their own constructor, then registered.
    template <typename T, typename... A>
    static std::shared_ptr<T> CreateAs(A&&... args) {
        auto timer = std::make_shared<T>(std::forward<A>(args)...);
        Register(timer);
        return timer;
    }

    // Use Create: a timer built directly is not in the tick list.
    Timer(int delay, Action action, Arg data, bool loop, bool useFrame);
    ~Timer() override = default;

    void Start() { m_isRunning = true; }
    void Stop() { m_isRunning = false; }
    bool isRunning() const { return m_isRunning; }
    void setIsRunning(bool running) { m_isRunning = running; }
    void Reset(int newDelay);
    void Destroy();
    void OnTick(uint32_t deltaTime) override;

    // A one-shot timer of `delay` seconds, started at once and cleaned up by the shared DelayTimer.
    static void createDelayTimer(int delay, Action action, Arg data = {});
    // Tests: drop the shared DelayTimer and its timers.
    static void ResetDelayTimer();

    int delay = 0;
    bool loop = false;
    bool useFrame = false;
    Action action;
    Arg data;

private:
    static void Register(const std::shared_ptr<Timer>& timer);
    static std::unique_ptr<DelayTimer>& m_DelayTimer();
    void Fire();

    int m_Count = 0;
    uint32_t m_Time = 0;
    bool m_isRunning = false;
    uint32_t m_Destroys = 0;
};
