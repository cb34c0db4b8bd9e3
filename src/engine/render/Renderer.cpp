/*
 * Keeps a renderer's materials, the first apart from the rest, and tracks whether the first is
 * still shared or is this renderer's own. The own_ flag carries that state: material() sets it
 * when it makes the copy, and both setters clear it, so the next material() call copies afresh.
 */
#include "engine/render/Renderer.h"

#include <iterator>

namespace engine {

// A copy shares the asset's material; its own material, if any, is copied too, not shared.
Renderer::Renderer(const Renderer& other)
    : Component(other), shared_(other.shared_), more_(other.more_), own_(other.own_) {
    if (own_ && shared_) shared_ = std::make_shared<Material>(shared_->name(), *shared_);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    own_ = false;
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> all;
    // A null first material still gets a slot when others follow, so each index keeps matching its
    // sub-mesh.
    if (!shared_ && more_.empty()) return all;
    all.reserve(more_.size() + 1);
    all.push_back(shared_);
    all.insert(all.end(), more_.begin(), more_.end());
    return all;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    own_ = false;
    if (materials.empty()) {
        shared_ = nullptr;
        more_.clear();
        return;
    }
    shared_ = std::move(materials.front());
    more_.assign(std::make_move_iterator(materials.begin() + 1), std::make_move_iterator(materials.end()));
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!own_ && shared_) {
        shared_ = std::make_shared<Material>(shared_->name() + " (Instance)", *shared_);
        own_ = true;
    }
    return shared_;
}

}  // namespace engine
