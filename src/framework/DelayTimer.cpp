/*
 * Keeps started one-shot timers in a list; the first request also starts a repeating sweep that
 * takes stopped timers out.
 */
#include "framework/DelayTimer.h"

#include <algorithm>

DelayTimer::~DelayTimer() {
    // The sweep's callback holds a raw this, so it must not outlive this object.
    if (m_clearTimer) m_clearTimer->Destroy();
    for (const auto& timer : m_timerArray) timer->Destroy();
}

void DelayTimer::createDelayTimer(int delay, Timer::Action action, Arg data) {
    auto timer = Timer::Create(delay, std::move(action), std::move(data), false, false);
    m_timerArray.push_back(timer);
    timer->Start();
    if (m_clearTimer) return;
    m_clearTimer = Timer::Create(
        1, [this](const Arg&) { ClearFinished(); }, Arg(), true, false);
    m_clearTimer->Start();
}

void DelayTimer::ClearFinished() {
    auto finished = std::find_if(m_timerArray.begin(), m_timerArray.end(),
                                 [](const std::shared_ptr<Timer>& t) { return !t->isRunning(); });
    if (finished == m_timerArray.end()) return;
    // Moved out before the erase, which invalidates the iterator.
    std::shared_ptr<Timer> timer = std::move(*finished);
    m_timerArray.erase(finished);
    timer->Destroy();
}
