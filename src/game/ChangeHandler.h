#pragma once

#include <functional>
#include <utility>
#include <vector>

// A plain list of change callbacks taking one value. Subscribers are added and removed one at a time by the
// token Add returns; they run in subscription order on a copy of the list, so a callback may unsubscribe.
template <class T>
class ChangeHandler {
public:
    using Callback = std::function<void(T)>;

    int Add(Callback callback) {
        const int token = ++m_LastToken;
        m_Callbacks.emplace_back(token, std::move(callback));
        return token;
    }
    void Remove(int token) {
        std::erase_if(m_Callbacks, [token](const auto& entry) { return entry.first == token; });
    }
    void Clear() { m_Callbacks.clear(); }
    bool empty() const { return m_Callbacks.empty(); }
    size_t size() const { return m_Callbacks.size(); }

    void operator()(T value) const {
        const auto snapshot = m_Callbacks;
        for (const auto& entry : snapshot) {
            if (entry.second) entry.second(value);
        }
    }

private:
    std::vector<std::pair<int, Callback>> m_Callbacks;
    int m_LastToken = 0;
};
