#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class CloneMap;
class Scene;

// A named node of a scene: a transform, components and an active flag. Owned by its scene.
class GameObject : public Object {
public:
    // A new object at the root of the active scene, or under `parent` (in the parent's scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with a transform of a derived kind (a rect transform for the canvas).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateIn(std::move(name), parent, std::make_unique<TTransform>(), nullptr);
    }
    // A new object at the root of `scene` (which may be an asset store that runs no lifecycle).
    static GameObject& CreateInScene(std::string name, Scene& scene, std::unique_ptr<Transform> t = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by every change of activity or parent, so reading it costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first component of a tagged kind, without a cast per component.
    template <class T>
    T* GetComponentOfKind() const {
        for (const auto& c : components_)
            if (auto* t = KindCast<T>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponent() const {
        if (auto* t = dynamic_cast<T*>(transform_.get())) return t;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (auto* t = dynamic_cast<T*>(transform_.get())) out.push_back(t);
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }

    template <class T = GameObject>
    Ref<T> ref() {
        return Ref<T>(static_cast<T*>(this));
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any component of the object is of the kind, without a walk.
    bool HasComponentOfKind(ComponentKind kind) const {
        return (componentKinds_ & static_cast<uint32_t>(kind)) != 0;
    }
    // Tells the canvases and layout groups on this object and above it that their lists of what lies below
    // may no longer hold (graphics came or went, were turned on or off, moved in the tree). Costs a step per
    // ancestor.
    void MarkCanvasesAbove() const;

    // First active object with this name in the loaded scenes; "a/b" searches a path from a root.
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DontDestroyOnLoad(GameObject&);
    friend GameObject& Instantiate(const GameObject&, Transform*);

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject& CreateIn(std::string name, Transform* parent, std::unique_ptr<Transform> t,
                                Scene* scene);
    static GameObject& CloneTree(const GameObject& source, Scene& store, Transform* parent, CloneMap& copies);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    void OnParentChanged(bool wasActiveInHierarchy);
    // Brings the kept activeInHierarchy of this subtree up to date (no hooks run).
    void RefreshActiveInHierarchy();
    // Runs the enable/disable transitions of this subtree after its active state may have changed.
    void PropagateActivation();
    void MarkSubtreeDestroyPending();
    int RootSiblingIndex() const;
    void MoveSubtreeTo(Scene& target);
    // Runtime, at the end of the frame.
    void RunDestroyHooks();
    void RemoveDestroyedComponents();

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    static constexpr size_t kBeingDestroyed = kNoSlot - 1;

    // What Destroy reads and writes comes first, so that destroying objects in bulk touches one cache line
    // of each besides its transform.
    std::unique_ptr<Transform> transform_;
    uint32_t componentKinds_ = 0;  // every kind among the components
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    size_t doomSlot_ = kNoSlot;  // place in the destroy queue
    std::string name_;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    // Places in the scene's lists, kept by the scene.
    size_t sceneSlot_ = kNoSlot;
    size_t rootSlot_ = kNoSlot;
    uint64_t sceneOrder_ = 0;
};

// Deferred to the end of the frame; the object and its subtree read as null afterwards.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps a root object (or the root of the given object) across scene loads.
void DontDestroyOnLoad(GameObject& object);
// Copies a tree into the active scene (or under `parent`); the copy's root name gains "(Clone)".
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
