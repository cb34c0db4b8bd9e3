#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Owns its objects. A live scene runs their lifecycle; an asset store (not live) only keeps templates.
// Objects and roots are kept in the order they came into the scene; a leaving object leaves a hole that a
// later pass closes, so that adding and removing cost the same for every object.
class Scene {
public:
    Scene(std::string name, bool live);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    // The objects without a parent, in the order they came into the scene. The list is the scene's own: it
    // holds until the next change of the scene's roots.
    const std::vector<GameObject*>& GetRootGameObjects() const;
    size_t objectCount() const { return live_objects_; }

    // Destroys every object now (hooks run first).
    void DestroyAll();

private:
    friend class GameObject;
    friend class Runtime;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(const GameObject* object);
    int RootIndexOf(const GameObject* object) const;
    // After the object's parent changed: it joins or leaves the roots.
    void ParentChanged(GameObject& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void CompactObjects();
    void CompactRoots() const;

    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // null where an object left
    size_t live_objects_ = 0;
    bool destroying_ = false;
    // Roots by arrival, with the arrival of each (kept for holes too, so the list stays searchable).
    mutable std::vector<GameObject*> roots_;
    mutable std::vector<uint64_t> rootOrder_;
    mutable size_t rootHoles_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
