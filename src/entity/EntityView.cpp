#include "entity/EntityView.h"

#include "engine/Transform.h"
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
    root->LookAt({x, at.y, z});
}

void EntityView::Destroy() {
    OnDestroy();
    Release();
}

void EntityView::Release() {
    if (!m_Instance.isNull()) PoolManager::Recycle(m_Instance);
    m_Instance = PoolObject();
    if (engine::GameObject* root = m_Root.get()) engine::Destroy(*root);
    m_Root.reset();
}
