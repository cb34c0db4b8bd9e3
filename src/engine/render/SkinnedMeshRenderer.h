#pragma once

#include <memory>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A renderer whose mesh follows a list of bone transforms; equipment swaps the list for the wearer's bones.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SkinnedMeshRenderer>(*this); }
    // A copied body moves with its own copied bones.
    void RemapReferences(const CloneMap& copies) override {
        copies.Remap(bones_);
        copies.Remap(rootBone_);
    }

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // Bones that were destroyed read as null.
    const std::vector<Ref<Transform>>& bones() const { return bones_; }
    void setBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
    Transform* rootBone() const { return rootBone_.get(); }
    void setRootBone(Transform* bone) { rootBone_ = Ref<Transform>(bone); }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ref<Transform>> bones_;
    Ref<Transform> rootBone_;
};

}  // namespace engine
