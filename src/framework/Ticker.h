#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/ITick.h"

// The per-frame tick list. Add and Remove only queue; the queues are applied at the start of the next Tick,
// additions first, so the list walked by a Tick never changes under it. The list holds its tickers strongly
// until they leave it: a ticker removed during a tick stays alive until the next tick drops it.
class Ticker {
public:
    Ticker() = delete;

    // Called once per frame by the launcher.
    static void Tick(uint32_t deltaTime);
    static void Add(const std::shared_ptr<ITick>& ticker);
    static void Remove(const ITick* ticker);
    static void Remove(const std::shared_ptr<ITick>& ticker) { Remove(ticker.get()); }

    static size_t LiveCount();
    static bool IsLive(const ITick* ticker);
    // Tests: forget every ticker and queue.
    static void Clear();

private:
    enum class Entry { Live, QueuedAdd, QueuedRemove };
    struct State {
        std::vector<std::shared_ptr<ITick>> m_Tikcers;
        std::vector<std::shared_ptr<ITick>> m_AddTickers;
        std::vector<const ITick*> m_RemoveTickers;
        // Where each known ticker stands, so Add and Remove need no walk of the live list.
        std::unordered_map<const ITick*, Entry> entries;
        // Tickers that left the lists; released only where no list is being walked.
        std::vector<std::shared_ptr<ITick>> released;
        bool ticking = false;
    };
    static State& state();
    static void ApplyQueues(State& s);
};
