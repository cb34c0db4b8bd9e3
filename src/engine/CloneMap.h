#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Component;

// What Instantiate copied, original to copy. Once the whole tree is copied, each copied component points
// its references through it: a reference into the copied tree then names the copy's own part, and one
// outside the tree keeps its target.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { copies_.emplace(&original, &copy); }
    void AddComponent(const Object& original, Component& copy);

    template <class T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return;
        const auto it = copies_.find(static_cast<const Object*>(target));
        if (it != copies_.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }
    template <class T>
    void Remap(std::vector<Ref<T>>& refs) const {
        for (Ref<T>& ref : refs) Remap(ref);
    }

    // Lets every copied component remap its references.
    void RemapAll() const;

private:
    std::unordered_map<const Object*, Object*> copies_;
    std::vector<Component*> components_;
};

}  // namespace engine
