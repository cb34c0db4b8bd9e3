#include "framework/Ticker.h"

#include <algorithm>

#include "engine/Log.h"

Ticker::State& Ticker::state() {
    static State s;
    return s;
}

void Ticker::Add(const std::shared_ptr<ITick>& ticker) {
    if (!ticker) return;
    State& s = state();
    auto it = s.entries.find(ticker.get());
    if (it == s.entries.end()) {
        s.entries.emplace(ticker.get(), Entry::QueuedAdd);
        s.m_AddTickers.push_back(ticker);
        return;
    }
    if (it->second != Entry::QueuedRemove) return;  // live or already queued
    std::erase(s.m_RemoveTickers, ticker.get());
    it->second = Entry::Live;
}

void Ticker::Remove(const ITick* ticker) {
    if (!ticker) return;
    State& s = state();
    auto it = s.entries.find(ticker);
    if (it == s.entries.end() || it->second == Entry::QueuedRemove) return;
    if (it->second == Entry::Live) {
        it->second = Entry::QueuedRemove;
        s.m_RemoveTickers.push_back(ticker);
        return;
    }
    // A queued addition is cancelled. The caller may be the ticker itself, so it is not freed here.
    s.entries.erase(it);
    auto queued = std::find_if(s.m_AddTickers.begin(), s.m_AddTickers.end(),
                               [ticker](const std::shared_ptr<ITick>& t) { return t.get() == ticker; });
    if (queued == s.m_AddTickers.end()) return;
    s.released.push_back(std::move(*queued));
    s.m_AddTickers.erase(queued);
}

void Ticker::ApplyQueues(State& s) {
    for (auto& ticker : s.m_AddTickers) {
        s.entries[ticker.get()] = Entry::Live;
        s.m_Tikcers.push_back(std::move(ticker));
    }
    s.m_AddTickers.clear();
    if (s.m_RemoveTickers.empty()) return;
    for (const ITick* ticker : s.m_RemoveTickers) s.entries.erase(ticker);
    s.m_RemoveTickers.clear();
    // Compact in place, keeping the order of the tickers that stay.
    auto& live = s.m_Tikcers;
    size_t kept = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        if (s.entries.find(live[i].get()) == s.entries.end()) {
            s.released.push_back(std::move(live[i]));
            continue;
        }
        if (kept != i) live[kept] = std::move(live[i]);
        ++kept;
    }
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(kept), live.end());
}

void Ticker::Tick(uint32_t deltaTime) {
    State& s = state();
    if (s.ticking) {
        engine::Log::Error("Ticker.Tick called from inside a tick; ignored");
        return;
    }
    s.ticking = true;
    struct Done {
        State& s;
        ~Done() { s.ticking = false; }
    } done{s};

    ApplyQueues(s);
    if (!s.released.empty()) {
        // Destructors may call Add or Remove; they only reach the queues of the next tick.
        std::vector<std::shared_ptr<ITick>> dropping;
        dropping.swap(s.released);
        dropping.clear();
        if (s.released.empty()) s.released.swap(dropping);  // keep the capacity
    }
    // Index walk: Add and Remove never touch the live list, and it holds every entry alive.
    const size_t count = s.m_Tikcers.size();
    for (size_t i = 0; i < count; ++i) s.m_Tikcers[i]->OnTick(deltaTime);
}

size_t Ticker::LiveCount() {
    return state().m_Tikcers.size();
}

bool Ticker::IsLive(const ITick* ticker) {
    const State& s = state();
    auto it = s.entries.find(ticker);
    return it != s.entries.end() && it->second != Entry::QueuedAdd;
}

void Ticker::Clear() {
    State& s = state();
    if (s.ticking) {
        engine::Log::Error("Ticker.Clear called from inside a tick; ignored");
        return;
    }
    State old;
    std::swap(old.m_Tikcers, s.m_Tikcers);
    std::swap(old.m_AddTickers, s.m_AddTickers);
    std::swap(old.m_RemoveTickers, s.m_RemoveTickers);
    std::swap(old.entries, s.entries);
    std::swap(old.released, s.released);
    // `old` goes out of scope here; destructors that queue again reach the fresh, empty state.
}
