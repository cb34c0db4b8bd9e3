#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Owns its objects. A live scene runs their lifecycle; an asset store (not live) only keeps templates.
class Scene {
public:
    Scene(std::string name, bool live);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // Destroys every object now (hooks run first).
    void DestroyAll();

private:
    friend class GameObject;
    friend class Runtime;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(const GameObject* object);
    int RootIndexOf(const GameObject* object) const;

    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
