/*
 * Builds an entity's scene object in two stages: the constructor makes an empty named root, and
 * Init hangs a pooled model under it. The view owns the root and destroys it, while the model is
 * borrowed and goes back to PoolManager; Release does both. Afterwards the root is null, so Init
 * and LookAt do nothing.
 */
#include "entity/EntityView.h"

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/Debugger.h"
#include "framework/GameObjectEx.h"
#include "framework/StringFormat.h"
#include "framework/pool/PoolManager.h"
#include "game/IEntityVO.h"

EntityView::EntityView(std::string_view className, int id) : m_id(id) {
    m_Root = engine::GameObject::Create(StringFormat::Format("{0}_{1}", className, id)).ref();
}

EntityView::~EntityView() {
    Release();
}

engine::Transform* EntityView::transform() const {
    engine::GameObject* root = m_Root.get();
    return root ? &root->transform() : nullptr;
}

void EntityView::Init(const std::shared_ptr<IEntityVO>& data) {
    engine::GameObject* root = m_Root.get();
    if (!root) return;
    // A later Init with another record keeps the first model and only sets the layer again.
    if (data && !instance()) {
        const std::string path = data->path();
        if (!path.empty()) m_Instance = PoolManager::GetResourceObject(path, 1);
        if (engine::GameObject* model = instance())
            model->transform().SetParent(&root->transform(), false);
        else
            Debugger::LogWarningFormat("{0}: no model at \"{1}\"", root->name(), path);
    }
    SetLayer(*root, layer(), true);
}

void EntityView::LookAt(float x, float z) {
    engine::Transform* root = transform();
    if (!root) return;
    const glm::vec3 at = root->position();
    if (at.x == x && at.z == z) return;
    // Aiming at the root's own height keeps it upright: from (2, 1, 3), LookAt(5, 4) faces (5, 1,
    // 4).
    root->LookAt({x, at.y, z});
}

void EntityView::Destroy() {
    OnDestroy();
    Release();
}

void EntityView::Release() {
    // The model hangs under the root, so it must leave before the root is destroyed.
    if (!m_Instance.isNull()) PoolManager::Recycle(m_Instance);
    m_Instance = PoolObject();
    if (engine::GameObject* root = m_Root.get()) engine::Destroy(*root);
    m_Root.reset();
}

engine::Transform* EntityView::FindBoneByName(engine::Transform* root, std::string_view name) {
    return root ? root->FindDeep(name) : nullptr;
}

void EntityView::BindBones(engine::GameObject& part) const {
    auto* mesh = part.GetComponentInChildren<engine::SkinnedMeshRenderer>();
    engine::GameObject* body = instance();
    if (!mesh || !body) return;
    std::vector<engine::Ref<engine::Transform>> bones;
    bones.reserve(mesh->bones().size());
    for (const auto& bone : mesh->bones()) {
        const engine::Transform* own = bone.get();
        // Vertices refer to bones by index, so an unmatched bone keeps its place as null; skipping
        // it would shift those after it.
        bones.emplace_back(own ? FindBoneByName(&body->transform(), own->gameObject().name()) : nullptr);
    }
    mesh->setBones(std::move(bones));
}

void EntityView::PlacePart(engine::GameObject& part, engine::Transform& parent, int layer) {
    SetLayer(part, layer, true);
    engine::Transform& t = part.transform();
    t.SetParent(&parent, false);
    t.setLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity.
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.setLocalScale(glm::vec3(1.0f));
}
