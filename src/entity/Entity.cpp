/*
 * Keeps an entity's record and view together, and runs the subclass hooks before either is
 * dropped.
 */
#include "entity/Entity.h"

Entity::Entity(std::shared_ptr<IEntityVO> data) : m_Data(std::move(data)), m_id(ID_NUMBER++) {}

void Entity::Init(std::shared_ptr<IEntityVO> data) {
    m_Data = std::move(data);
    if (m_View) m_View->Init(m_Data);
}

void Entity::Destroy() {
    RemoveEvent();
    OnDestroy();
    m_id = 0;
    if (m_View) m_View->Destroy();
    m_View = nullptr;
    m_Data = nullptr;
}
