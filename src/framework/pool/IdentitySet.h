#pragma once

#include <cstddef>
#include <unordered_set>

#include "framework/pool/NodeStore.h"

// A set of object identities that reuses its nodes: pools use it to refuse an object they already store.
class IdentitySet {
public:
    bool contains(const void* key) const { return set_.contains(key); }
    size_t size() const { return set_.size(); }

    // False when the key was there already.
    bool insert(const void* key) {
        if (set_.contains(key)) return false;
        auto node = spare_.Take();
        if (!node) return set_.insert(key).second;
        node.value() = key;
        set_.insert(std::move(node));
        return true;
    }
    bool erase(const void* key) {
        auto node = set_.extract(key);
        if (!node) return false;
        spare_.Give(std::move(node));
        return true;
    }
    void clear() {
        while (!set_.empty()) spare_.Give(set_.extract(set_.begin()));
    }

private:
    std::unordered_set<const void*> set_;
    NodeStore<std::unordered_set<const void*>> spare_;
};
