/*
 * Holds a scene's objects and the ordered list of those without a parent, in arrays whose slots
 * each object remembers. Adopt and Release move ownership in and out, while ParentChanged keeps
 * the root list in step with the hierarchy. A departure only nulls its slot; Adopt closes object
 * holes and the root queries close root holes, so remembered slots shift only in those passes or
 * when a root is inserted in the middle.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Changes.h"
#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}

Scene::~Scene() {
    DestroyAll();
}

const std::vector<GameObject*>& Scene::GetRootGameObjects() const {
    CompactRoots();
    return roots_;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Compacts once holes outnumber live objects: 9 slots with 4 live have 5 holes and are packed,
    // 8 slots are not. DestroyAll walks the array by index, so slots must not move while it runs.
    if (!destroying_ && objects_.size() - live_objects_ > live_objects_) CompactObjects();
    GameObject& o = *object;
    o.scene_ = this;
    o.sceneSlot_ = objects_.size();
    o.sceneOrder_ = nextOrder_++;
    objects_.push_back(std::move(object));
    ++live_objects_;
    if (!o.transform().parent()) AddRoot(o);
}

std::unique_ptr<GameObject> Scene::Release(const GameObject* object) {
    if (!object || object->scene_ != this || object->sceneSlot_ >= objects_.size()) return nullptr;
    auto owned = std::move(objects_[object->sceneSlot_]);
    if (!owned) return nullptr;
    --live_objects_;
    if (owned->rootSlot_ != GameObject::kNoSlot) RemoveRoot(*owned);
    owned->scene_ = nullptr;
    owned->sceneSlot_ = GameObject::kNoSlot;
    Changes::Changed();
    return owned;
}

void Scene::CompactObjects() {
    size_t kept = 0;
    for (auto& o : objects_) {
        if (!o) continue;
        // Written before the move, which leaves o null whenever the object shifts down.
        o->sceneSlot_ = kept;
        objects_[kept++] = std::move(o);
    }
    objects_.resize(kept);
}

void Scene::ParentChanged(GameObject& object) {
    const bool root = !object.transform().parent();
    // Moving from one parent to another changes nothing here.
    if (root == (object.rootSlot_ != GameObject::kNoSlot)) return;
    if (root)
        AddRoot(object);
    else
        RemoveRoot(object);
}

void Scene::AddRoot(GameObject& object) {
    // Nearly always the newest root; an older object becoming a root again takes back its place.
    if (rootOrder_.empty() || rootOrder_.back() < object.sceneOrder_) {
        object.rootSlot_ = roots_.size();
        roots_.push_back(&object);
        rootOrder_.push_back(object.sceneOrder_);
        return;
    }
    // The orders stay sorted, holes included: order 1 entering {0, 2, 5} lands at index 1, and the
    // roots from there on are renumbered.
    const auto at = std::lower_bound(rootOrder_.begin(), rootOrder_.end(), object.sceneOrder_);
    const auto index = static_cast<size_t>(at - rootOrder_.begin());
    rootOrder_.insert(at, object.sceneOrder_);
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), &object);
    for (size_t i = index; i < roots_.size(); ++i)
        if (roots_[i]) roots_[i]->rootSlot_ = i;
}

void Scene::RemoveRoot(GameObject& object) {
    roots_[object.rootSlot_] = nullptr;
    object.rootSlot_ = GameObject::kNoSlot;
    ++rootHoles_;
}

void Scene::CompactRoots() const {
    if (rootHoles_ == 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        GameObject* o = roots_[i];
        if (!o) continue;
        o->rootSlot_ = kept;
        rootOrder_[kept] = rootOrder_[i];
        roots_[kept++] = o;
    }
    roots_.resize(kept);
    rootOrder_.resize(kept);
    rootHoles_ = 0;
}

int Scene::RootIndexOf(const GameObject* object) const {
    if (object->scene_ != this || object->rootSlot_ == GameObject::kNoSlot) return -1;
    // Holes would inflate the result: with slot 0 empty, the root in slot 1 has to report 0.
    CompactRoots();
    return static_cast<int>(object->rootSlot_);
}

void Scene::DestroyAll() {
    // Hooks first, while every object still exists, then free them all.
    destroying_ = true;
    // The size is read again on each pass because a hook may adopt objects; these are appended and
    // get their hooks run too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]) objects_[i]->RunDestroyHooks();
    destroying_ = false;
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Emptying the scene and clearing the back links before the frees makes a late Release of
    // these objects return null.
    doomed.swap(objects_);
    live_objects_ = 0;
    roots_.clear();
    rootOrder_.clear();
    rootHoles_ = 0;
    for (auto& o : doomed) {
        if (!o) continue;
        o->scene_ = nullptr;
        o->sceneSlot_ = GameObject::kNoSlot;
        o->rootSlot_ = GameObject::kNoSlot;
    }
    for (auto& o : doomed)
        if (o) o->transform_->ForgetHierarchy();
    if (!doomed.empty()) Changes::Changed();
    doomed.clear();
}

}  // namespace engine
