#include "framework/Timer.h"

#include "framework/DelayTimer.h"
#include "framework/Ticker.h"

Timer::Timer(int delay, Action action, Arg data, bool loop, bool useFrame)
    : delay(delay), loop(loop), useFrame(useFrame), action(std::move(action)), data(std::move(data)) {}

std::shared_ptr<Timer> Timer::Create(int delay, Action action, Arg data, bool loop, bool useFrame) {
    auto timer = std::make_shared<Timer>(delay, std::move(action), std::move(data), loop, useFrame);
    Register(timer);
    return timer;
}

void Timer::Register(const std::shared_ptr<Timer>& timer) {
    Ticker::Add(timer);
}

void Timer::Reset(int newDelay) {
    m_isRunning = false;
    delay = newDelay;
    m_Count = 0;
    m_Time = 0;
}

void Timer::Destroy() {
    ++m_Destroys;
    m_isRunning = false;
    m_Count = 0;
    m_Time = 0;
    delay = 0;
    loop = false;
    useFrame = false;
    // Moved out first: the action may own what calls Destroy.
    Action dropped = std::move(action);
    action = nullptr;
    data = Arg();
    Ticker::Remove(this);
}

void Timer::OnTick(uint32_t deltaTime) {
    if (!m_isRunning) return;
    if (useFrame) {
        ++m_Count;
        if (m_Count <= delay) return;
        m_Count = 0;
        Fire();
        return;
    }
    const uint32_t period = static_cast<uint32_t>(delay) * 1000u;
    m_Time += deltaTime;
    if (m_Time <= period) return;
    m_Time -= period;
    Fire();
}

void Timer::Fire() {
    if (!loop) m_isRunning = false;
    if (!action) return;
    // The callback may destroy this timer or give it a new action; the one running is held here meanwhile
    // and put back afterwards unless it was replaced. Moving it allocates nothing.
    struct Restore {
        Timer& timer;
        Action call;
        uint32_t destroys;
        ~Restore() {
            if (!timer.action && timer.m_Destroys == destroys) timer.action = std::move(call);
        }
    } restore{*this, std::move(action), m_Destroys};
    action = nullptr;
    restore.call(data);
}

std::unique_ptr<DelayTimer>& Timer::m_DelayTimer() {
    // The tick list is built first, so it still exists when the shared DelayTimer leaves it at exit.
    static std::unique_ptr<DelayTimer>& shared = []() -> std::unique_ptr<DelayTimer>& {
        Ticker::LiveCount();
        static std::unique_ptr<DelayTimer> built;
        return built;
    }();
    return shared;
}

void Timer::createDelayTimer(int delay, Action action, Arg data) {
    auto& shared = m_DelayTimer();
    if (!shared) shared = std::make_unique<DelayTimer>();
    shared->createDelayTimer(delay, std::move(action), std::move(data));
}

void Timer::ResetDelayTimer() {
    std::unique_ptr<DelayTimer> dropped = std::move(m_DelayTimer());
}
