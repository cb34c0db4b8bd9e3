#include "engine/Scene.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}

Scene::~Scene() {
    DestroyAll();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(const GameObject* object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

int Scene::RootIndexOf(const GameObject* object) const {
    int index = 0;
    for (const auto& o : objects_) {
        if (o->transform().parent()) continue;
        if (o.get() == object) return index;
        ++index;
    }
    return -1;
}

void Scene::DestroyAll() {
    // Hooks first, while every object still exists, then free them all.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->RunDestroyHooks();
    std::vector<std::unique_ptr<GameObject>> doomed;
    doomed.swap(objects_);
    for (auto& o : doomed) o->scene_ = nullptr;
    for (auto& o : doomed) o->transform_->children_.clear(), o->transform_->parent_ = nullptr;
    doomed.clear();
}

}  // namespace engine
