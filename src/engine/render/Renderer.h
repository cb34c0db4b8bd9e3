#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

// What an object would be drawn with. The shared material is the asset's; `material()` gives the
// renderer its own copy on first use (named "<name> (Instance)"), which later reads return.
class Renderer : public Component {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // The renderer's own material; null while it has no material at all.
    const std::shared_ptr<Material>& material();
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
    bool hasOwnMaterial() const { return own_; }
    // One material per sub-mesh; the first is the shared material.
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    std::shared_ptr<Material> shared_;
    std::vector<std::shared_ptr<Material>> more_;  // those of the second sub-mesh on
    bool own_ = false;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }
};

}  // namespace engine
