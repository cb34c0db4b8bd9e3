/*
 * At start, gathers the meshes found under an object into a single mesh drawn by that object. The
 * materials and the mesh pieces are collected first, then the pieces' objects are switched off,
 * and only after that do the object's own filter and renderer receive the result. Sub-meshes and
 * materials are paired by position, so the two lists must keep the same order.
 */
#include "scene/CombineMesh.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

void CombineMesh::RegisterType() {
    engine::ComponentRegistry::Register(
        "CombineMesh", [](engine::GameObject& owner, const nlohmann::json&, engine::LayoutContext&) {
            return static_cast<engine::Component*>(&owner.AddComponent<CombineMesh>());
        });
}

void CombineMesh::Start() {
    engine::GameObject& root = gameObject();
    auto* ownFilter = root.GetComponent<engine::MeshFilter>();
    if (!ownFilter) ownFilter = &root.AddComponent<engine::MeshFilter>();
    auto* ownRenderer = root.GetComponent<engine::MeshRenderer>();
    if (!ownRenderer) ownRenderer = &root.AddComponent<engine::MeshRenderer>();

    // A renderer without a material (this object's own, just added) would shift every piece onto the
    // material of the one before it.
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>())
        if (renderer->sharedMaterial()) materials.push_back(renderer->sharedMaterial());

    // The pieces in this object's own space, so the merged mesh sits where they stood.
    const glm::mat4 toRoot = transform().worldToLocalMatrix();
    std::vector<engine::CombineInstance> pieces;
    std::vector<engine::GameObject*> merged;
    for (engine::MeshFilter* filter : root.GetComponentsInChildren<engine::MeshFilter>()) {
        // A filter just added above has no mesh yet and is skipped; one that already had a mesh
        // contributes it as a piece too.
        if (!filter->sharedMesh()) continue;
        pieces.push_back({filter->sharedMesh(), toRoot * filter->transform().localToWorldMatrix()});
        merged.push_back(&filter->gameObject());
    }
    for (engine::GameObject* object : merged) object->SetActive(false);

    auto mesh = std::make_shared<engine::Mesh>(root.name());
    mesh->CombineMeshes(pieces, false);
    ownFilter->setMesh(std::move(mesh));
    // If this object held a piece itself, the loop above switched it off as well, and the merged
    // mesh would stay hidden without this.
    root.SetActive(true);
    ownRenderer->setSharedMaterials(std::move(materials));
}
