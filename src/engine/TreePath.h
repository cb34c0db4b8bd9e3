#pragma once

#include <optional>
#include <string>

namespace engine {

class Transform;

// Where a component's reference points inside its own object's tree, by names. A copy of the component
// (Instantiate) keeps the path and finds the same place in its own tree, as a copied reference into the
// copied tree should.
class TreePath {
public:
    // "" for `owner` itself, "a/b" for a transform below it; none when `target` is null or outside.
    static std::optional<std::string> Below(const Transform& owner, const Transform* target);
    // The transform at the path below `owner`; null when a step is missing.
    static Transform* Find(const Transform& owner, const std::string& path);
};

}  // namespace engine
