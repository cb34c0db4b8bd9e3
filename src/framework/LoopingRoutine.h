#pragma once

#include <utility>

#include "engine/Component.h"
#include "engine/Routine.h"

// A routine a manager runs at most one of at a time, such as a periodic sweep: starting it while it runs does
// nothing, and once it ends or is stopped it can start again.
class LoopingRoutine {
public:
    bool running() const { return !m_Handle.done(); }
    // `make` builds the routine, and is called only when none runs.
    template <class Make>
    void Start(engine::Component& owner, Make&& make) {
        if (running()) return;
        m_Handle = owner.StartRoutine(std::forward<Make>(make)());
    }
    void Stop(engine::Component& owner) {
        owner.StopRoutine(m_Handle);
        m_Handle = {};
    }
    // Lets go of it without stopping it (its component stops it, or is gone).
    void Forget() { m_Handle = {}; }

private:
    engine::RoutineHandle m_Handle;
};
