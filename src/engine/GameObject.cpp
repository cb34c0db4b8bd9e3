/*
 * Builds, activates, reparents, copies and destroys the nodes of a scene tree. New objects, cloned
 * ones included, pass through CreateIn, which links them to a parent and hands ownership to a
 * scene. A change of activity takes two passes over the subtree: the kept flags are settled first,
 * and only then are components told, so their hooks see a consistent tree. Destroy just marks and
 * queues; the destroy hooks and the removal of components are separate steps run later.
 */
#include "engine/GameObject.h"

#include <functional>

#include "engine/Changes.h"
#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Scenes.h"
#include "engine/Snapshot.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : transform_(std::move(transform)), name_(std::move(name)) {
    // The back link must exist before the object joins a tree, since walks here go from a
    // transform to its gameObject().
    transform_->Attach(*this);
}

GameObject::~GameObject() {
    // Any value but kNoSlot goes through Unqueue, kBeingDestroyed included. It comes first, while
    // the object is still whole.
    if (doomSlot_ != kNoSlot) Runtime::Unqueue(*this);
    // Components go before the transform they may still read.
    while (!components_.empty()) components_.pop_back();
    transform_.reset();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateIn(std::move(name), parent, std::make_unique<Transform>(), nullptr);
}

GameObject& GameObject::CreateInScene(std::string name, Scene& scene, std::unique_ptr<Transform> t) {
    return CreateIn(std::move(name), nullptr, t ? std::move(t) : std::make_unique<Transform>(), &scene);
}

GameObject& GameObject::CreateIn(std::string name, Transform* parent, std::unique_ptr<Transform> t,
                                 Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(t)));
    GameObject& object = *owned;
    // The parent's scene wins over `scene`, so a child lands where its parent is; the active scene
    // serves only when neither is given.
    Scene& target = parent && parent->gameObject().scene() ? *parent->gameObject().scene()
                                                           : (scene ? *scene : Scenes::Active());
    if (parent) {
        parent->AttachChild(*object.transform_);
        // A new object has activeSelf_ true, so its state in the hierarchy is simply the parent's.
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    target.Adopt(std::move(owned));
    Changes::Changed();
    // A new child is laid out by the groups above it.
    if (parent) parent->gameObject().MarkCanvasesAbove();
    return object;
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    Changes::Changed();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Changes::Changed();
    MarkCanvasesAbove();
    // The whole subtree's flags are updated before the first hook runs; otherwise a hook could
    // read a stale activeInHierarchy on an object further down.
    RefreshActiveInHierarchy();
    PropagateActivation();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An unchanged value ends the descent, because descendants depend on this object only through
    // it. If a parent is turned on above a child whose activeSelf_ is false, the child computes
    // false again and nothing below it is visited.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::PropagateActivation() {
    // Snapshots: hooks may add components or children.
    const Snapshot<Ref<Component>> comps(components_, [](const auto& c) { return Ref<Component>(c.get()); });
    // Each Ref is resolved only when its turn comes, so a component that an earlier hook did away
    // with reads as null and is skipped. The children below are handled the same way.
    for (size_t i = 0; i < comps.size(); ++i)
        if (Component* live = comps[i].get()) live->RefreshEnabledState();
    const Snapshot<Ref<GameObject>> kids(
        transform_->children(), [](Transform* child) { return Ref<GameObject>(&child->gameObject()); });
    for (size_t i = 0; i < kids.size(); ++i)
        if (GameObject* live = kids[i].get()) live->PropagateActivation();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.Attach(*this);
    components_.push_back(std::move(component));
    // The kind is recorded before anything is notified: MarkCanvasesAbove tests these bits and
    // would pass over a canvas that was just added.
    componentKinds_ |= c.kinds();
    Changes::Changed();
    if (c.listedByCanvases()) MarkCanvasesAbove();
    // Last, as this may run hooks, which must find the component attached and listed. They may add
    // more components and make the vector grow; `c` stays valid because the vector holds pointers.
    c.RefreshEnabledState();
    return c;
}

int GameObject::RootSiblingIndex() const {
    return scene_ ? scene_->RootIndexOf(this) : 0;
}

void GameObject::MoveSubtreeTo(Scene& target) {
    if (scene_ != &target) {
        // The scene owns each object separately, so ownership is passed on one object at a time.
        // An object without a scene has no owner to release it and stays as it is, but its
        // children are still visited.
        if (auto owned = scene_ ? scene_->Release(this) : nullptr) target.Adopt(std::move(owned));
    }
    for (Transform* child : transform_->children()) child->gameObject().MoveSubtreeTo(target);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    RefreshActiveInHierarchy();
    if (scene_) scene_->ParentChanged(*this);
    Transform* parent = transform_->parent();
    Scene* before = scene_;
    if (parent && parent->gameObject().scene() && parent->gameObject().scene() != scene_)
        MoveSubtreeTo(*parent->gameObject().scene());
    // The caller passes the old activity because the refresh above has already overwritten it. A
    // copy leaving the asset store for an active parent is active before and after, so the scene
    // change alone must trigger the pass. A move within one scene that keeps the activity runs no
    // hooks.
    if (scene_ != before || activeInHierarchy() != wasActiveInHierarchy) PropagateActivation();
}

GameObject* GameObject::Find(std::string_view name) {
    auto search = [&](Scene& scene) -> GameObject* {
        if (name.find('/') != std::string_view::npos) {
            // Only the first slash splits: "a/b/c" looks for a root "a" and lets its transform
            // find "b/c". When that fails the next root is tried, so several roots may share a
            // name.
            const size_t slash = name.find('/');
            for (const GameObject* root : scene.GetRootGameObjects()) {
                if (root->name() != name.substr(0, slash) || !root->activeInHierarchy()) continue;
                if (Transform* t = root->transform().Find(name.substr(slash + 1));
                    t && t->gameObject().activeInHierarchy())
                    return &t->gameObject();
            }
            return nullptr;
        }
        for (const auto& o : scene.objects_)
            if (o && o->name() == name && o->activeInHierarchy() && !o->destroyPending()) return o.get();
        return nullptr;
    };
    for (size_t i = 0; i < Scenes::sceneCount(); ++i)
        if (GameObject* found = search(Scenes::GetSceneAt(i))) return found;
    return search(Scenes::Kept());
}

void GameObject::MarkSubtreeDestroyPending() {
    MarkDestroyPending();
    for (Transform* child : transform_->children()) child->gameObject().MarkSubtreeDestroyPending();
}

void GameObject::RunDestroyHooks() {
    // By place: hooks may add components (they wait for their own destruction) but remove none, since
    // removal only follows a whole destruction pass.
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) components_[i]->RunDestroy();
}

// Starts with this object itself. The kind bits spare objects without a canvas or layout group the
// loop over their components. That loop runs over the live list, so OnTreeChanged must not add or
// remove components on the same object.
void GameObject::MarkCanvasesAbove() const {
    constexpr auto told =
        static_cast<uint32_t>(ComponentKind::Canvas) | static_cast<uint32_t>(ComponentKind::LayoutGroup);
    // Up the objects rather than the transforms: the walk starts on this object's line, not its transform's.
    for (const GameObject* g = transform_ ? this : nullptr; g;) {
        if ((g->componentKinds_ & told) != 0) {
            for (const auto& c : g->components_)
                if ((c->kinds() & told) != 0) c->OnTreeChanged();
        }
        const Transform* parent = g->transform_->parent();
        // The destructor empties transform_, so an ancestor without one is being torn down; the
        // walk stops before it would dereference null.
        g = parent && parent->gameObject().transform_ ? &parent->gameObject() : nullptr;
    }
}

void GameObject::RemoveDestroyedComponents() {
    if (std::erase_if(components_, [](const auto& c) { return c->destroyed_; }) == 0) return;
    // Rebuilt from the survivors rather than cleared bit by bit, since a remaining component may
    // share a kind with a removed one.
    componentKinds_ = 0;
    for (const auto& c : components_) componentKinds_ |= c->kinds();
    Changes::Changed();
}

void Destroy(GameObject& object) {
    // Also covers a descendant of an object already destroyed: it was marked with the subtree and
    // needs no queue entry of its own.
    if (object.destroyPending()) return;
    object.MarkSubtreeDestroyPending();
    Changes::Changed();
    object.MarkCanvasesAbove();
    Runtime::QueueDestroy(object);
}

void Destroy(Component& component) {
    // The transform is held outside components_, where RemoveDestroyedComponents would not find
    // it.
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroying the transform of a game object is not permitted; destroy the object instead");
        return;
    }
    if (component.destroyPending()) return;
    component.MarkDestroyPending();
    Changes::Changed();
    if (component.listedByCanvases()) component.gameObject().MarkCanvasesAbove();
    Runtime::QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform().root();
    root->gameObject().MoveSubtreeTo(Scenes::Kept());
}

GameObject& GameObject::CloneTree(const GameObject& source, Scene& store, Transform* parent,
                                  CloneMap& copies) {
    std::unique_ptr<Transform> t;
    // Clone keeps a derived transform's type; the cast relies on a transform's Clone returning a
    // transform. Without a clone a plain one is used.
    if (auto copy = source.transform().Clone())
        t.reset(static_cast<Transform*>(copy.release()));
    else
        t = std::make_unique<Transform>();
    GameObject& copy = CreateIn(source.name(), parent, std::move(t), &store);
    copies.Add(source, copy);
    copies.Add(source.transform(), copy.transform());
    copy.setLayer(source.layer());
    copy.setTag(source.tag());
    copy.transform().setLocalPosition(source.transform().localPosition());
    copy.transform().setLocalRotation(source.transform().localRotation());
    copy.transform().setLocalScale(source.transform().localScale());
    if (!source.activeSelf()) copy.SetActive(false);
    for (const auto& c : source.components()) {
        if (c.get() == &source.transform() || c->destroyPending()) continue;
        if (auto clone = c->Clone()) {
            // Written straight to the field before AddComponent, which refreshes the enabled state
            // and so must already see the source's setting. Components whose Clone returns null
            // are left out of the copy.
            clone->enabled_ = c->enabled();
            copies.AddComponent(*c, copy.AddComponent(std::move(clone)));
        }
    }
    for (Transform* child : source.transform().children())
        CloneTree(child->gameObject(), store, &copy.transform(), copies);
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    // Built in the asset store, where nothing wakes, then moved into place so hooks see a whole tree.
    CloneMap copies;
    GameObject& copy = GameObject::CloneTree(original, Scenes::AssetStore(), nullptr, copies);
    // Waits until the whole tree is in the map, as a component may refer to an object cloned after
    // it.
    copies.RemapAll();
    copy.setName(original.name() + "(Clone)");
    if (parent) {
        copy.transform().SetParent(parent, false);
    } else {
        // A root copy has no change of parent to bring it into a scene, so the move and the
        // activation pass are made here, in that order.
        copy.MoveSubtreeTo(Scenes::Active());
        copy.PropagateActivation();
    }
    return copy;
}

}  // namespace engine
