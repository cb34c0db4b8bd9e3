#include "engine/render/Renderer.h"

namespace engine {

// A copy shares the asset's material; its own material, if any, is copied too, not shared.
Renderer::Renderer(const Renderer& other) : Component(other), shared_(other.shared_), own_(other.own_) {
    if (own_ && shared_) shared_ = std::make_shared<Material>(shared_->name(), *shared_);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    own_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!own_ && shared_) {
        shared_ = std::make_shared<Material>(shared_->name() + " (Instance)", *shared_);
        own_ = true;
    }
    return shared_;
}

}  // namespace engine
