/*
 * Holds a mesh pointer with a flag, own_, that decides whether mesh() has to copy the mesh before
 * handing it out.
 */
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh an object's renderer draws. `mesh()` gives the object its own copy on first use.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshFilter>(*this); }

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        own_ = false;
    }
    const std::shared_ptr<Mesh>& mesh() {
        // Copies once; later calls return the same mesh until setSharedMesh clears the flag. A
        // filter with no mesh yet gets an empty one.
        if (!own_) {
            mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
            own_ = true;
        }
        return mesh_;
    }
    // Takes the mesh as this object's own, so mesh() returns it uncopied.
    void setMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        own_ = true;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool own_ = false;
};

}  // namespace engine
