#pragma once

// The kinds of resource, as the resource table writes them.
struct ResourceType {
    static constexpr const char* TREE = "tree";
    static constexpr const char* BOUROCK = "bourock";
    static constexpr const char* BOX = "box";
};
