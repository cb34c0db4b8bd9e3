#include "entity/EntityView.h"

#include "engine/Transform.h"
#include "framework/GameObjectEx.h"
#include "framework/StringFormat.h"

EntityView::EntityView(std::string_view className, int id) : m_id(id) {
    m_Root = engine::GameObject::Create(StringFormat::Format("{0}_{1}", className, id)).ref();
}

EntityView::~EntityView() {
    Destroy();
}

engine::Transform* EntityView::transform() const {
    engine::GameObject* root = m_Root.get();
    return root ? &root->transform() : nullptr;
}

void EntityView::Init(const std::shared_ptr<IEntityVO>&) {
    if (engine::GameObject* root = m_Root.get()) SetLayer(*root, layer(), true);
}

void EntityView::LookAt(float x, float z) {
    engine::Transform* root = transform();
    if (!root) return;
    const glm::vec3 at = root->position();
    if (at.x == x && at.z == z) return;
    root->LookAt({x, at.y, z});
}

void EntityView::Destroy() {
    if (engine::GameObject* root = m_Root.get()) engine::Destroy(*root);
    m_Root.reset();
}
