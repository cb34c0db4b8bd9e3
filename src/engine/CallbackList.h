#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Callbacks run in the order they were added, walked by index so that a walk copies nothing. Each callback
// has a place of its own, so one that adds callbacks never moves the one running. A callback removed
// during a walk is skipped and erased once no walk runs; one added during a walk waits for the next. A
// callback may destroy the list itself: the walk then stops.
template <class... Args>
class CallbackList {
public:
    using Id = uint64_t;
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList& other) { CopyFrom(other); }
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    // A walk stays with the list it started on.
    CallbackList(CallbackList&& other) noexcept
        : entries_(std::move(other.entries_)),
          live_(std::exchange(other.live_, 0)),
          removed_(std::exchange(other.removed_, false)) {}
    CallbackList& operator=(CallbackList&& other) noexcept {
        if (this != &other) {
            Clear();
            for (auto& entry : other.entries_) entries_.push_back(std::move(entry));
            other.entries_.clear();
            live_ += std::exchange(other.live_, 0);
            removed_ = removed_ || std::exchange(other.removed_, false);
        }
        return *this;
    }
    ~CallbackList() {
        for (Walk* walk = walk_; walk; walk = walk->outer) walk->destroyed = true;
    }

    void Add(Id id, Callback callback) {
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(callback)}));
        ++live_;
    }
    void Remove(Id id) {
        if (id == 0) return;
        for (auto& entry : entries_) {
            if (entry->id != id) continue;
            entry->id = 0;
            --live_;
            removed_ = true;
        }
        Sweep();
    }
    void Clear() {
        for (auto& entry : entries_) entry->id = 0;
        live_ = 0;
        removed_ = !entries_.empty();
        Sweep();
    }
    bool empty() const { return live_ == 0; }
    size_t size() const { return live_; }

    void Invoke(Args... args) {
        Walk walk(*this);
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            Entry& entry = *entries_[i];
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

    void Sweep() {
        if (walk_ || !removed_) return;
        std::erase_if(entries_, [](const auto& entry) { return entry->id == 0; });
        removed_ = false;
    }
    void CopyFrom(const CallbackList& other) {
        for (const auto& entry : other.entries_) {
            if (entry->id != 0) Add(entry->id, entry->fn);
        }
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    size_t live_ = 0;
    bool removed_ = false;
    Walk* walk_ = nullptr;
};

}  // namespace engine
