/*
 * Keeps one bag object across updates, and destroys it before release because others may still
 * hold it.
 */
#include "game/BagHolder.h"

#include "game/BagVO.h"

void BagHolder::Add(const std::shared_ptr<proto::BagProto>& proto) {
    if (m_Bag) {
        m_Bag->Update(proto);
        return;
    }
    m_Bag = std::make_shared<BagVO>(proto);
}

void BagHolder::Remove() {
    if (!m_Bag) return;
    m_Bag->Destroy();
    m_Bag = nullptr;
}
