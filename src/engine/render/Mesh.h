#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Mesh;

// One piece of a merge: a mesh and the matrix that places its vertices.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
};

// Vertices, texture coordinates and triangles (three vertex indices each), with the bounds of the vertices.
class Mesh : public Asset {
public:
    explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    // Setting vertices recalculates the bounds; triangles that point past them are dropped.
    void setVertices(std::vector<glm::vec3> vertices);
    const std::vector<glm::vec2>& uv() const { return uv_; }
    void setUv(std::vector<glm::vec2> uv) { uv_ = std::move(uv); }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    // False (and nothing kept) unless the count is a multiple of three and every index names a vertex.
    bool setTriangles(std::vector<int32_t> triangles);
    size_t vertexCount() const { return vertices_.size(); }
    void Clear();

    // Local bounds as minimum and maximum corners; both zero without vertices.
    const glm::vec3& boundsMin() const { return boundsMin_; }
    const glm::vec3& boundsMax() const { return boundsMax_; }
    void RecalculateBounds();

    // Replaces this mesh by the pieces, each placed by its matrix, in order; pieces without a mesh are
    // skipped. Merged, the triangles form one sub-mesh; otherwise each piece keeps its own.
    void CombineMeshes(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes = true);
    // Sub-meshes are runs of the triangle list; a mesh with triangles has at least one.
    size_t subMeshCount() const { return subMeshStarts_.size(); }
    // The triangles of one sub-mesh; empty for an index past the last.
    std::vector<int32_t> GetTriangles(size_t subMesh) const;

    // A flat square on the x-z plane facing up, `size` on a side, with `cells` squares along each side.
    static std::shared_ptr<Mesh> Plane(float size = 10.0f, int cells = 10);
    // A unit square on the x-y plane facing -z.
    static std::shared_ptr<Mesh> Quad();

private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uv_;
    std::vector<int32_t> triangles_;
    std::vector<size_t> subMeshStarts_;  // where each sub-mesh begins in triangles_
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

}  // namespace engine
