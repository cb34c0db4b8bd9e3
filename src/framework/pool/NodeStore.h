#pragma once

#include <utility>
#include <vector>

// Keeps the nodes that a hash container gave up, so that a warm container inserts without allocating.
template <class Container>
class NodeStore {
public:
    using Node = typename Container::node_type;

    // A spare node, or an empty handle when none is left.
    Node Take() {
        if (spare_.empty()) return {};
        Node node = std::move(spare_.back());
        spare_.pop_back();
        return node;
    }
    void Give(Node node) {
        if (node) spare_.push_back(std::move(node));
    }
    void clear() { spare_.clear(); }

private:
    std::vector<Node> spare_;
};
