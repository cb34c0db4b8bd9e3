#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/CallbackList.h"

// A plain list of change callbacks taking one value. Subscribers are added and removed one at a time by the
// token Add returns; they run in subscription order. A callback may unsubscribe itself or others (those
// removed are not called), subscribe others (they hear the next change), or destroy the handler.
template <class T>
class ChangeHandler {
public:
    using Callback = std::function<void(T)>;

    int Add(Callback callback) {
        const int token = ++m_LastToken;
        m_Callbacks.Add(static_cast<uint64_t>(token), std::move(callback));
        return token;
    }
    void Remove(int token) {
        if (token > 0) m_Callbacks.Remove(static_cast<uint64_t>(token));
    }
    void Clear() { m_Callbacks.Clear(); }
    bool empty() const { return m_Callbacks.empty(); }
    size_t size() const { return m_Callbacks.size(); }

    void operator()(T value) const { m_Callbacks.Invoke(value); }

private:
    // Walking marks the list, which a caller holding the handler as const still may.
    mutable engine::CallbackList<T> m_Callbacks;
    int m_LastToken = 0;
};
