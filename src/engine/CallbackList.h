#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/BlockPool.h"

namespace engine {

// Callbacks run in the order they were added, walked by index so that a walk copies nothing. A callback
// removed during a walk is skipped and erased once no walk runs. One added during a walk waits aside until
// the walks end, so the list never moves the callback running; it hears the next walk. A callback may
// destroy the list itself: the walk then stops. The entries live in pooled blocks: lists made with the
// objects of a frame allocate nothing once warm.
template <class... Args>
class CallbackList {
public:
    using Id = uint64_t;
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList& other) { Append(other); }
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            Clear();
            Append(other);
        }
        return *this;
    }
    // A walk stays with the list it started on.
    CallbackList(CallbackList&& other) noexcept
        : entries_(std::move(other.entries_)),
          pending_(std::move(other.pending_)),
          live_(std::exchange(other.live_, 0)),
          removed_(std::exchange(other.removed_, false)) {
        other.entries_.clear();
        other.pending_.clear();
    }
    CallbackList& operator=(CallbackList&& other) {
        if (this != &other) {
            Clear();
            Append(other);
            other.Clear();
        }
        return *this;
    }
    ~CallbackList() {
        for (Walk* walk = walk_; walk; walk = walk->outer) walk->destroyed = true;
    }

    void Add(Id id, Callback callback) {
        (walk_ ? pending_ : entries_).push_back(Entry{id, std::move(callback)});
        ++live_;
    }
    void Remove(Id id) {
        if (id == 0) return;
        for (auto* list : {&entries_, &pending_}) {
            for (Entry& entry : *list) {
                if (entry.id != id) continue;
                entry.id = 0;
                --live_;
                removed_ = true;
            }
        }
        Sweep();
    }
    void Clear() {
        for (auto* list : {&entries_, &pending_}) {
            for (Entry& entry : *list) entry.id = 0;
        }
        live_ = 0;
        removed_ = true;
        Sweep();
    }
    bool empty() const { return live_ == 0; }
    size_t size() const { return live_; }

    void Invoke(Args... args) {
        Walk walk(*this);
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            if (entry.id == 0 || !entry.fn) continue;
            entry.fn(args...);
            if (walk.destroyed) return;
        }
    }

private:
    struct Entry {
        Id id;  // 0 once removed
        Callback fn;
    };
    // One per running walk, innermost first; the list's destructor tells each that the list is gone.
    struct Walk {
        explicit Walk(CallbackList& owner) : list(owner), outer(owner.walk_) { owner.walk_ = this; }
        ~Walk() {
            if (destroyed) return;
            list.walk_ = outer;
            list.Sweep();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        CallbackList& list;
        Walk* outer;
        bool destroyed = false;
    };

    // Once no walk runs: the removed go, the waiting join in the order they were added.
    void Sweep() {
        if (walk_ || (!removed_ && pending_.empty())) return;
        if (removed_) std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
        for (Entry& entry : pending_) {
            if (entry.id != 0) entries_.push_back(std::move(entry));
        }
        pending_.clear();
        removed_ = false;
    }
    void Append(const CallbackList& other) {
        for (const auto* list : {&other.entries_, &other.pending_}) {
            for (const Entry& entry : *list) {
                if (entry.id != 0) Add(entry.id, entry.fn);
            }
        }
    }

    using Entries = std::vector<Entry, BlockAllocator<Entry>>;
    Entries entries_;
    Entries pending_;  // added during a walk
    size_t live_ = 0;
    bool removed_ = false;
    Walk* walk_ = nullptr;
};

}  // namespace engine
