#include "framework/SingletonRegistry.h"

#include <algorithm>

SingletonRegistry::Entries::~Entries() {
    // The process is ending: run the destructors now, while the singletons' neighbours still exist.
    while (!resets.empty()) {
        ResetFunction reset = resets.back();
        resets.pop_back();
        reset();
    }
}

SingletonRegistry::Entries& SingletonRegistry::State() {
    static Entries entries;
    return entries;
}

void SingletonRegistry::Added(ResetFunction reset) { State().resets.push_back(reset); }

void SingletonRegistry::Removed(ResetFunction reset) {
    auto& resets = State().resets;
    auto it = std::find(resets.rbegin(), resets.rend(), reset);
    if (it != resets.rend()) resets.erase(std::next(it).base());
}

void SingletonRegistry::ResetAll() {
    auto& resets = State().resets;
    while (!resets.empty()) {
        ResetFunction reset = resets.back();
        reset();  // unregisters itself
        if (!resets.empty() && resets.back() == reset) resets.pop_back();
    }
}

size_t SingletonRegistry::Count() { return State().resets.size(); }
