#include "framework/SingletonRegistry.h"

#include <algorithm>

#include "framework/BroadcastEvent.h"
#include "framework/Ticker.h"

SingletonRegistry::Entries::~Entries() {
    // The process is ending: run the destructors now, while the singletons' neighbours still exist.
    while (!resets.empty()) {
        ResetFunction reset = resets.back();
        resets.pop_back();
        reset();
    }
}

SingletonRegistry::Entries& SingletonRegistry::State() {
    // The tick list and the event bus are built first so that they outlive every singleton: singletons
    // leave them in their destructors, also at exit.
    static Entries& entries = []() -> Entries& {
        Ticker::LiveCount();
        BroadcastEvent::HandlerCount("");
        static Entries built;
        return built;
    }();
    return entries;
}

void SingletonRegistry::Added(ResetFunction reset) {
    State().resets.push_back(reset);
}

void SingletonRegistry::Removed(ResetFunction reset) {
    auto& resets = State().resets;
    auto it = std::find(resets.rbegin(), resets.rend(), reset);
    if (it != resets.rend()) resets.erase(std::next(it).base());
}

void SingletonRegistry::ResetAll() {
    auto& resets = State().resets;
    while (!resets.empty()) {
        ResetFunction reset = resets.back();
        resets.pop_back();
        reset();
    }
}

size_t SingletonRegistry::Count() {
    return State().resets.size();
}
