#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/Snapshot.h"

namespace engine::ui {

// A list of listeners, called in the order they were added. A listener is either an object with one of its
// member functions (added twice, it runs twice; removing the pair removes its first entry) or a plain
// function removed by the id it was given. A listener removed while the list runs is not called afterwards.
template <class... A>
class UIEvent {
public:
    using Function = std::function<void(A...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Function fn) {
        auto entry = std::make_shared<Entry>();
        entry->fn = std::move(fn);
        entry->id = ++nextId_;
        entries_.push_back(std::move(entry));
        return nextId_;
    }
    template <class T>
    void AddListener(T* target, void (T::*method)(A...)) {
        auto entry = std::make_shared<Entry>();
        entry->fn = [target, method](A... args) { (target->*method)(args...); };
        entry->id = ++nextId_;
        entry->target = target;
        entry->methodType = std::type_index(typeid(method));
        entry->method.resize(sizeof(method));
        std::memcpy(entry->method.data(), &method, sizeof(method));
        entries_.push_back(std::move(entry));
    }
    template <class T>
    void RemoveListener(T* target, void (T::*method)(A...)) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const Entry& e = **it;
            if (e.target != target || e.methodType != std::type_index(typeid(method)) ||
                e.method.size() != sizeof(method) ||
                std::memcmp(e.method.data(), &method, sizeof(method)) != 0)
                continue;
            Drop(it);
            return;
        }
    }
    void RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != id) continue;
            Drop(it);
            return;
        }
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    int GetListenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(A... args) {
        const Snapshot<std::shared_ptr<Entry>> snapshot(entries_, [](const auto& e) { return e; });
        for (size_t i = 0; i < snapshot.size(); ++i) {
            const Entry& e = *snapshot[i];
            if (!e.removed && e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        Function fn;
        ListenerId id = 0;
        const void* target = nullptr;
        std::type_index methodType = std::type_index(typeid(void));
        std::vector<unsigned char> method;
        bool removed = false;
    };
    void Drop(typename std::vector<std::shared_ptr<Entry>>::iterator it) {
        (*it)->removed = true;
        entries_.erase(it);
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 0;
};

}  // namespace engine::ui
