#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// Records by server uuid, found in constant time and walked in the order they were entered (the scene
// builds its entities and its preload list in that order).
template <class T>
class UuidTable {
public:
    using Entry = std::pair<int64_t, std::shared_ptr<T>>;

    bool Contains(int64_t uuid) const { return index_.count(uuid) != 0; }
    // Null when the uuid is not held.
    std::shared_ptr<T> Find(int64_t uuid) const {
        const auto it = index_.find(uuid);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    // A uuid already held keeps its place and takes the new record.
    void Set(int64_t uuid, std::shared_ptr<T> record) {
        if (const auto it = index_.find(uuid); it != index_.end()) {
            entries_[it->second].second = std::move(record);
            return;
        }
        index_.emplace(uuid, entries_.size());
        entries_.emplace_back(uuid, std::move(record));
    }
    // The record that left, or null.
    std::shared_ptr<T> Remove(int64_t uuid) {
        const auto it = index_.find(uuid);
        if (it == index_.end()) return nullptr;
        const size_t at = it->second;
        std::shared_ptr<T> record = std::move(entries_[at].second);
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return record;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int64_t, size_t> index_;
};
