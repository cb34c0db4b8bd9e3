#pragma once

#include <functional>
#include <utility>
#include <vector>

// An event of the save objects: handlers added under their owner and removed by it, run in the order they
// were added on a snapshot, so a handler may remove itself or others.
template <class... A>
class DataSaveEvent {
public:
    using Handler = std::function<void(A...)>;

    void Add(const void* owner, Handler handler) { handlers_.emplace_back(owner, std::move(handler)); }
    // Removes every handler of the owner.
    void Remove(const void* owner) {
        std::erase_if(handlers_, [owner](const auto& entry) { return entry.first == owner; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    void operator()(A... args) const {
        if (handlers_.size() == 1) {
            const Handler handler = handlers_.front().second;
            handler(args...);
            return;
        }
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<const void*, Handler>> handlers_;
};
