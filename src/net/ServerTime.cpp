#include "net/ServerTime.h"

#include <limits>

#include "framework/Timer.h"

ServerTime::ServerTime() {
    m_Timer = Timer::Create(
        1,
        [this](const Arg&) {
            if (time < std::numeric_limits<int64_t>::max()) ++time;
        },
        {}, true);
    m_Timer->Start();
}

ServerTime::~ServerTime() {
    // Only idles the timer: this may run at exit, after the tick list itself is gone.
    if (m_Timer) {
        m_Timer->Stop();
        m_Timer->action = nullptr;
    }
}

void ServerTime::Destroy() {
    if (!m_Timer) {
        return;
    }
    m_Timer->Destroy();
    m_Timer.reset();
}
