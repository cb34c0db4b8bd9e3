/*
 * Collects the copies made by Instantiate and then redirects their references in one pass.
 */
#include "engine/CloneMap.h"

#include "engine/Component.h"

namespace engine {

void CloneMap::AddComponent(const Object& original, Component& copy) {
    Add(original, copy);
    // Listed apart from the map because RemapReferences exists only on components.
    components_.push_back(&copy);
}

void CloneMap::RemapAll() const {
    // Run this only after the last Add: a reference to a part not yet in the map would keep
    // pointing at the original.
    for (Component* c : components_) c->RemapReferences(*this);
}

}  // namespace engine
