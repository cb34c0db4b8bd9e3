/*
 * Turns a target into a path by climbing from it and prepending names until the owner is met, and
 * turns a path back by descending; among siblings sharing a name, the first is found.
 */
#include "engine/TreePath.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

std::optional<std::string> TreePath::Below(const Transform& owner, const Transform* target) {
    std::string path;
    for (const Transform* t = target; t; t = t->parent()) {
        if (t == &owner) return path;
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    }
    return std::nullopt;
}

Transform* TreePath::Find(const Transform& owner, const std::string& path) {
    return path.empty() ? const_cast<Transform*>(&owner) : owner.Find(path);
}

}  // namespace engine
