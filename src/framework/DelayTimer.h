#pragma once

#include <memory>
#include <vector>

#include "framework/Timer.h"

// Fire-and-forget one-shot timers. A looping one-second clean-up destroys one finished timer per second.
class DelayTimer {
public:
    DelayTimer() = default;
    ~DelayTimer();
    DelayTimer(const DelayTimer&) = delete;
    DelayTimer& operator=(const DelayTimer&) = delete;

    void createDelayTimer(int delay, Timer::Action action, Arg data);
    size_t size() const { return m_timerArray.size(); }

private:
    void ClearFinished();

    std::vector<std::shared_ptr<Timer>> m_timerArray;
    std::shared_ptr<Timer> m_clearTimer;
};
