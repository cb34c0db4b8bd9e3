/*
 * Maintains a mesh's vertices, triangles and bounds, merges meshes and builds two primitives.
 * Vertices have to be set before triangles, because indices are checked against the vertices
 * present. subMeshStarts_ cuts the triangle list into runs, so code that replaces or drops the
 * triangles must renew it as well.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::setVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    const auto count = static_cast<int64_t>(vertices_.size());
    // Only the upper limit needs checking, as setTriangles refuses negative indices. A single
    // index too high drops the whole list together with its sub-meshes.
    const bool fits = std::all_of(triangles_.begin(), triangles_.end(), [&](int32_t i) { return i < count; });
    if (!fits) {
        triangles_.clear();
        subMeshStarts_.clear();
    }
    RecalculateBounds();
}

bool Mesh::setTriangles(std::vector<int32_t> triangles) {
    const auto count = static_cast<int64_t>(vertices_.size());
    // A refused list leaves the previous triangles in place.
    if (triangles.size() % 3 != 0 ||
        !std::all_of(triangles.begin(), triangles.end(), [&](int32_t i) { return i >= 0 && i < count; }))
        return false;
    triangles_ = std::move(triangles);
    subMeshStarts_.assign(triangles_.empty() ? 0 : 1, 0);
    return true;
}

std::vector<int32_t> Mesh::GetTriangles(size_t subMesh) const {
    if (subMesh >= subMeshStarts_.size()) return {};
    // A run ends where the next one begins, and the last at the end of the list: starts {0, 6}
    // over 12 indices give 0 to 5 and 6 to 11.
    const size_t end = subMesh + 1 < subMeshStarts_.size() ? subMeshStarts_[subMesh + 1] : triangles_.size();
    return {triangles_.begin() + static_cast<std::ptrdiff_t>(subMeshStarts_[subMesh]),
            triangles_.begin() + static_cast<std::ptrdiff_t>(end)};
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    triangles_.clear();
    subMeshStarts_.clear();
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = glm::vec3(0.0f);
        return;
    }
    boundsMin_ = boundsMax_ = vertices_.front();
    for (const glm::vec3& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& pieces, bool mergeSubMeshes) {
    // Built aside and moved in at the end, so that a piece may be this very mesh.
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> triangles;
    std::vector<size_t> starts;
    for (const CombineInstance& piece : pieces) {
        if (!piece.mesh) continue;
        // A piece without triangles still adds a start, giving an empty run, so sub-mesh numbers
        // follow the pieces that have a mesh.
        if (!mergeSubMeshes) starts.push_back(triangles.size());
        // Taken before the piece's vertices are added: after a first piece of 4 vertices, index 2
        // of the second becomes 6.
        const auto base = static_cast<int32_t>(vertices.size());
        for (const glm::vec3& v : piece.mesh->vertices())
            vertices.push_back(glm::vec3(piece.transform * glm::vec4(v, 1.0f)));
        // Pieces without coordinates get zeros, so that the lists stay the same length.
        for (size_t i = 0; i < piece.mesh->vertexCount(); ++i)
            uv.push_back(i < piece.mesh->uv().size() ? piece.mesh->uv()[i] : glm::vec2(0.0f));
        for (int32_t index : piece.mesh->triangles()) triangles.push_back(base + index);
    }
    vertices_ = std::move(vertices);
    uv_ = std::move(uv);
    // Has to come before triangles is moved from, since it tests whether the list is empty.
    if (mergeSubMeshes && !triangles.empty()) starts.push_back(0);
    triangles_ = std::move(triangles);
    subMeshStarts_ = std::move(starts);
    RecalculateBounds();
}

std::shared_ptr<Mesh> Mesh::Plane(float size, int cells) {
    cells = std::max(cells, 1);
    auto mesh = std::make_shared<Mesh>("Plane");
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int32_t> triangles;
    const float step = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            vertices.emplace_back(-size * 0.5f + step * static_cast<float>(x), 0.0f,
                                  -size * 0.5f + step * static_cast<float>(z));
            uv.emplace_back(static_cast<float>(x) / static_cast<float>(cells),
                            static_cast<float>(z) / static_cast<float>(cells));
        }
    }
    // Neighbouring cells share corners, so 10 cells need 11 vertices a row and 121 in all.
    const int row = cells + 1;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const int a = z * row + x;
            // Wound so that the edge along z crossed with the edge along x points to +y. A single
            // cell gives 0, 2, 1, 1, 2, 3.
            triangles.insert(triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    mesh->setVertices(std::move(vertices));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->setVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    mesh->setUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->setTriangles({0, 2, 1, 2, 3, 1});
    return mesh;
}

}  // namespace engine
